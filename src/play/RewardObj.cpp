#include "play/RewardObj.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/GameSounds.h"
#include "play/PlayController.h"
#include "play/effects/FieldEffects.h"
#include "spawning/Reward_Spawner.h"
#include "spawning/Spawn_Controller.h"

void RewardObj::OnCollect() {
    if (FieldEffects* effects = FieldEffects::Current())
        effects->OnPickup(rewardType, transform()->Position());
    GameSounds::Pickup(rewardType);
    // Without a reward spawner nobody counts it; a pickup that spawner does not track (one it
    // already counted) is ignored there.
    if (Reward_Spawner* spawner = Spawn_Controller::RewardSpawner()) {
        spawner->OnSpawnableObjectCollected(gameObject());
    }
}

namespace {
// World units below the entry over which a pickup fades in, so it does not pop into view.
constexpr float kFadeIn = 0.5f;
}  // namespace

void RewardObj::OnEnable() {
    MoveableObj::OnEnable();
    ShowBelowEntry();
}

void RewardObj::LateUpdate() {
    MoveableObj::LateUpdate();
    ShowBelowEntry();
}

bool RewardObj::Shown() const {
    const auto* shape = gameObject()->GetComponent<engine::ShapeRenderer>();
    return shape != nullptr && shape->Enabled();
}

void RewardObj::ShowBelowEntry() {
    auto* shape = gameObject()->GetComponent<engine::ShapeRenderer>();
    if (shape == nullptr) return;
    // The entry moves with the camera (a shake); the band stays where the screen has it.
    const float entry = PlayController::Instance()->TopRightPoint().y;
    const float top = transform()->Position().y + shape->size.y * transform()->LossyScale().y / 2;
    const float shown = std::clamp((entry - top) / kFadeIn, 0.0f, 1.0f);
    shape->color.a = shown;
    shape->SetEnabled(shown > 0);
}
