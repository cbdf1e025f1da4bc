#include "play/RewardObj.h"

#include "engine/core/Transform.h"
#include "game/GameSounds.h"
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
