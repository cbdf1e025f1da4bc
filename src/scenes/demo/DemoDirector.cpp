/*
 * Runs the engine demo: creates the pools, keeps dropping numbered blocks, counts the score, and
 * handles the toast and the pause button. Blocks find it through Instance and report back when
 * they are shot down or cross the line. The pools are made in OnCreate and the spawn loop begins
 * in Start, because the loop takes its blocks from them.
 */
#include "scenes/demo/DemoDirector.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetTweens.h"
#include "scenes/demo/DemoBlock.h"

namespace demo {

using namespace engine;

namespace {

constexpr float kCell = 1.28f;
constexpr float kToastShownY = -130;
constexpr float kToastHiddenY = 200;

// Holds a Ref rather than a raw pointer, so Instance gives null once the director is gone and
// callers have to check.
Ref<DemoDirector>& TheDirector() {
    static Ref<DemoDirector> director;
    return director;
}

}  // namespace

DemoDirector* DemoDirector::Instance() {
    return TheDirector().Get();
}

void DemoDirector::OnCreate() {
    TheDirector() = this;
    ObjectPool& pools = ObjectPool::Current();
    if (GameObject* block = blockTemplate.Get()) pools.CreatePool(block, 10);
    if (GameObject* bullet = bulletTemplate.Get()) pools.CreatePool(bullet, 10);
    if (GameObject* burst = burstTemplate.Get()) pools.CreatePool(burst, 10, true, 20);
}

void DemoDirector::Start() {
    if (Button* button = pauseButton.Get()) button->AddListener([this] { TogglePause(); });
    ShowToast("Swipe to slide - the gun fires by itself");
    StartRoutine(SpawnLoop());
}

Routine DemoDirector::SpawnLoop() {
    while (true) {
        GameObject* prefab = blockTemplate.Get();
        if (prefab == nullptr) co_return;
        const int column = Random::Global().Range(minColumn, maxColumn + 1);
        // The half cell centres the block in its lane: column 0 lands at 0.64, column -1 at -0.64.
        const Vector3 at((static_cast<float>(column) + 0.5f) * kCell, spawnTopY, 0);
        GameObject* block = ObjectPool::Current().Take(prefab, at);
        if (block == nullptr) continue;
        // Integer division raises the ceiling by one every fourth block: the first four have at
        // most 3 points, the fifth up to 4.
        const int strongest = 3 + spawned_ / 4;
        ++spawned_;
        block->GetComponent<DemoBlock>()->Launch(Random::Global().Range(1, strongest + 1), finishY,
                                                 7.0f);
        co_await WaitForSeconds(0.8);
    }
}

void DemoDirector::BlockDestroyed(int points, Vector3 where) {
    score_ += points;
    if (Text* text = scoreText.Get()) text->text = "SCORE " + std::to_string(score_);
    if (GameObject* prefab = burstTemplate.Get()) {
        if (GameObject* burst = ObjectPool::Current().Take(prefab, where)) {
            if (auto* particles = burst->GetComponent<ParticleBurst>()) particles->Play();
            // Returned a second later, so that the particles have time to play.
            ObjectPool::Current().Return(burst, 1.0);
        }
    }
}

void DemoDirector::BlockReachedEnd() {
    ShowToast("A block crossed the line!");
}

void DemoDirector::ShowToast(const std::string& message) {
    RectTransform* box = toast.Get();
    if (box == nullptr) return;
    // An earlier toast may still be up or moving. Its routine is stopped first so it can't hide
    // the new message, then its tween is dropped and the box jumps to the hidden height, from
    // which the new one slides in.
    if (toastRoutine_.IsSet()) {
        StopRoutine(toastRoutine_);
        Tweens::Kill(box);
        WidgetTweens::AnchorMoveY(box, kToastHiddenY, 0);
    }
    if (Text* text = toastText.Get()) text->text = message;
    WidgetTweens::AnchorMoveY(box, kToastShownY, 0.2f).SetEase(Ease::OutBack);
    toastRoutine_ = StartRoutine(ToastRoutine());
}

Routine DemoDirector::ToastRoutine() {
    co_await WaitForSecondsRealtime(1.5);
    if (RectTransform* box = toast.Get()) {
        WidgetTweens::AnchorMoveY(box, kToastHiddenY, 0.25f).SetEase(Ease::OutCubic);
    }
}

void DemoDirector::TogglePause() {
    // The time scale itself is the pause state, so there is no separate flag to keep in step.
    const bool pausing = Time::TimeScale() > 0;
    Time::SetTimeScale(pausing ? 0.0f : 1.0f);
    if (Text* label = pauseLabel.Get()) label->text = pausing ? "PLAY" : "PAUSE";
}

void DemoDirector::RemapReferences(const CloneMap& map) {
    map.Remap(blockTemplate);
    map.Remap(bulletTemplate);
    map.Remap(burstTemplate);
    map.Remap(scoreText);
    map.Remap(pauseLabel);
    map.Remap(pauseButton);
    map.Remap(toast);
    map.Remap(toastText);
}

}  // namespace demo
