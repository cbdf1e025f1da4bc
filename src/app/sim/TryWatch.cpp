#include "app/sim/TryWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "play/Block.h"
#include "play/Block_Boss.h"
#include "play/PowerUpController.h"
#include "spawning/Block_Boss_WaveSpawner.h"
#include "spawning/FinishLine.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/Spawn_Controller.h"

namespace {

// Seconds the block needs to fall to the finish line at its full speed: a hit's slow-down or a
// freeze is not counted on, as the player cannot count on it either. The speed is the current
// move's downward one, which a drifter keeps through its glides.
std::optional<double> SecondsLeft(const engine::GameObject* object) {
    const Block* block = object->GetComponent<Block>();
    if (block == nullptr || block->isDestroyed || block->Duration <= 0) return std::nullopt;
    if (dynamic_cast<const Block_Boss*>(block) != nullptr) return std::nullopt;
    const engine::Vector3 at = object->transform()->Position();
    const float drop = std::fabs(block->endPos.y - block->startPos.y);
    if (drop <= 0) return std::nullopt;
    return std::max(0.0f, at.y - FinishLine::Y()) / (drop / block->Duration);
}

}  // namespace

void TryWatch::Step() {
    auto look = [this](const engine::GameObject* object) {
        if (const std::optional<double> left = SecondsLeft(object))
            closest_ = closest_ ? std::min(*closest_, *left) : *left;
    };
    if (Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner()) {
        for (const SpawnedObject& spawned : spawner->SpawnedObjects()) {
            engine::GameObject* object = spawned.Live();
            if (object == nullptr) continue;
            look(object);
            const auto* boss = object->GetComponent<Block_Boss>();
            if (boss == nullptr || !boss->MySpawner) continue;
            for (const SpawnedObject& thrown : boss->MySpawner->SpawnedObjects()) {
                if (const engine::GameObject* block = thrown.Live()) look(block);
            }
        }
    }
    const PowerUpController* powerUps = PowerUpController::Instance();
    const bool running = powerUps != nullptr && powerUps->powerUpActivate;
    if (running && !powerUpRunning_) ++powerUps_;
    powerUpRunning_ = running;
}
