/*
 * Plays through the tutorial with pointer events alone: it clicks a button that has been shown
 * long enough, and otherwise drags towards the lane of the guider's hand. Step is a small state
 * machine that sends at most one pointer event a call, so press, move and release arrive in
 * separate calls. gesture_ says which event is due next, while from_ and to_ keep the positions
 * between calls. A new click or drag is considered only once the last gesture is back at None.
 */
#include "app/bots/TutorialBot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tiles/Tilemap.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "levels/GridPainter.h"
#include "play/Player.h"
#include "tutorial/Tutorial_Guider.h"

namespace {

// Drags start low on the screen, clear of the bubble and its buttons, and go far enough past
// the swipe detector's threshold.
constexpr engine::Vector2 kDragStart{540, 1500};
constexpr float kDragLength = 300;

// Screen y grows downwards here, so "Up" is negative: a drag from (540, 1500) ends at (540, 1200).
// Whatever is not one of the three names tested counts as "Right".
engine::Vector2 DragStep(const std::string& swipe) {
    if (swipe == "Up") return {0, -kDragLength};
    if (swipe == "Down") return {0, kDragLength};
    if (swipe == "Left") return {-kDragLength, 0};
    return {kDragLength, 0};
}

}  // namespace

// The first match in scene and object order wins, so with several buttons up the same one is found
// again as long as that order holds.
engine::Button* TutorialBot::ShownButton() {
    for (engine::Scene* scene : engine::Engine::Current().Scenes().LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            auto* button = object->GetComponent<engine::Button>();
            if (button != nullptr && button->IsInteractable()) return button;
        }
    }
    return nullptr;
}

bool TutorialBot::StartSwipe() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    auto* guider = scenes.FindFirstObjectOfType<Tutorial_Guider>();
    auto* player = scenes.FindFirstObjectOfType<Player>();
    auto* painter = scenes.FindFirstObjectOfType<GridPainter>();
    if (guider == nullptr || player == nullptr || painter == nullptr) return false;
    const engine::GameObject* hand = guider->Pointer.Get();
    const engine::Tilemap* ground = painter->PlayTilemap.Get();
    if (hand == nullptr || !hand->ActiveInHierarchy() || ground == nullptr) return false;
    if (!player->canMove || player->isMoving) return false;

    planner_.Update(*ground);
    const engine::Vector3Int at = ground->WorldToCell(player->transform()->Position());
    const int lane = ground->WorldToCell(hand->transform()->Position()).x;
    const std::string swipe = planner_.FirstSwipeToColumn(at, lane);
    // Empty when the piece is already in the hand's lane or no slides lead there. No finger has
    // gone down yet, so the next Step can simply try again.
    if (swipe.empty()) return false;
    from_ = kDragStart;
    to_ = kDragStart + DragStep(swipe);
    // Only the press is sent here. The caller has to go on to DragMove when this returns true, or
    // the finger would stay down.
    engine::Input::Current().PointerDown(kFinger, from_);
    ++swipes_;
    return true;
}

void TutorialBot::Step() {
    engine::Input& input = engine::Input::Current();
    switch (gesture_) {
        case Gesture::ClickUp:
            input.PointerUp(kFinger, from_);
            gesture_ = Gesture::None;
            return;
        case Gesture::DragMove:
            input.PointerMove(kFinger, to_);
            gesture_ = Gesture::DragUp;
            return;
        case Gesture::DragUp:
            input.PointerUp(kFinger, to_);
            gesture_ = Gesture::Settle;
            return;
        case Gesture::Settle:
            // The piece has begun its slide by now; look again from the next frame.
            gesture_ = Gesture::None;
            return;
        case Gesture::None:
            break;
    }

    engine::Button* button = ShownButton();
    if (button == nullptr) {
        // With no button up the wait is forgotten, so one that comes back is given its full
        // reading time again.
        seen_.Reset();
    } else if (seen_.Get() != button) {
        // A different button restarts the clock; time spent on the one before does not count.
        seen_ = button;
        seenSince_ = engine::Time::GameTime();
    } else if (engine::Time::GameTime() - seenSince_ >= kReadingSeconds) {
        auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
        if (rect != nullptr) {
            from_ = rect->CanvasRect().Center();
            input.PointerDown(kFinger, from_);
            gesture_ = Gesture::ClickUp;
            // Without this, a button still up after the click would be pressed again at once
            // instead of after another full wait.
            seen_.Reset();
            ++clicks_;
            return;
        }
    }
    // Also reached while a button is still waiting out its reading time, so a drag can start in
    // the meantime.
    if (StartSwipe()) gesture_ = Gesture::DragMove;
}
