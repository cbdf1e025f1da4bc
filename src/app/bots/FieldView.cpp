#include "app/bots/FieldView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "play/Block.h"
#include "play/Block_Boss.h"
#include "play/Block_Shield.h"
#include "play/Block_Split.h"
#include "play/PlayController.h"
#include "play/RewardObj.h"
#include "spawning/Block_Boss_WaveSpawner.h"
#include "spawning/FinishLine.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/Reward_Spawner.h"
#include "spawning/Spawn_Controller.h"

namespace {

// A jump this long between two looks is a pooled object come back elsewhere, not a move.
constexpr float kJump = 2.0f;

}  // namespace

const FieldView::Track& FieldView::Follow(const engine::GameObject* object, engine::Vector2 at) {
    const double now = engine::Time::GameTime();
    auto [it, fresh] = tracks_.try_emplace(object);
    Track& track = it->second;
    const bool lost = fresh || track.frame != frame_ - 1 ||
                      std::hypot(at.x - track.at.x, at.y - track.at.y) > kJump;
    if (lost) {
        track.velocity = {0, 0};
        track.firstSeen = now;
        track.sighting = ++sightings_;
    } else if (now > track.time) {
        const float dt = static_cast<float>(now - track.time);
        // Smoothed over a few frames: a hit's slow-down should not read as a stop.
        const engine::Vector2 seen{(at.x - track.at.x) / dt, (at.y - track.at.y) / dt};
        track.velocity = {track.velocity.x * 0.5f + seen.x * 0.5f,
                          track.velocity.y * 0.5f + seen.y * 0.5f};
    }
    track.at = at;
    track.time = now;
    track.frame = frame_;
    return track;
}

void FieldView::See(engine::GameObject* object) {
    const Block* block = object->GetComponent<Block>();
    if (block == nullptr || block->isDestroyed) return;
    const engine::Vector3 p = object->transform()->Position();
    const engine::Vector2 at{p.x, p.y};
    const Track& track = Follow(object, at);
    if (dynamic_cast<const Block_Boss*>(block) != nullptr) {
        hasBoss_ = true;
        boss_ = {at, block->currentHP(), track.velocity.x};
        return;
    }
    const auto seen = static_cast<float>(engine::Time::GameTime() - track.firstSeen);
    SeenBlock sight{at, block->currentHP(), std::max(0.0f, -track.velocity.y), seen,
                    track.sighting};
    // The badge shows while the shield stands, with its number on it.
    if (const auto* shielded = dynamic_cast<const Block_Shield*>(block))
        sight.shield = shielded->ShieldPoints();
    sight.splits = dynamic_cast<const Block_Split*>(block) != nullptr;
    sight.sideSpeed = track.velocity.x;
    blocks_.push_back(sight);
}

void FieldView::Look() {
    ++frame_;
    blocks_.clear();
    pickups_.clear();
    hasBoss_ = false;
    finishY_ = FinishLine::Y();
    entryY_ = PlayController::Instance()->TopRightPoint().y;
    // The spawners hold exactly the blocks that are drawn on the field, and the pickups, of which
    // those still above the field's entry are not drawn yet.
    if (Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner()) {
        for (const SpawnedObject& spawned : spawner->SpawnedObjects()) {
            engine::GameObject* object = spawned.Live();
            if (object == nullptr) continue;
            See(object);
            const auto* boss = object->GetComponent<Block_Boss>();
            if (boss == nullptr || !boss->MySpawner) continue;
            for (const SpawnedObject& thrown : boss->MySpawner->SpawnedObjects()) {
                if (engine::GameObject* block = thrown.Live()) See(block);
            }
        }
    }
    if (Reward_Spawner* spawner = Spawn_Controller::RewardSpawner()) {
        for (const SpawnedObject& spawned : spawner->SpawnedObjects()) {
            engine::GameObject* object = spawned.Live();
            if (object == nullptr) continue;
            const auto* reward = object->GetComponent<RewardObj>();
            if (reward == nullptr || !reward->Shown()) continue;
            const engine::Vector3 p = object->transform()->Position();
            pickups_.push_back({{p.x, p.y}, reward->rewardType});
        }
    }
    // Forget what has left the field.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        it = it->second.frame == frame_ ? std::next(it) : tracks_.erase(it);
    }
}
