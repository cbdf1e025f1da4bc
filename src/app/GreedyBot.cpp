/*
 * Picks one target x per call and turns it into at most one injected swipe. Step waits until the
 * piece stands still, brings the planner up to date with the ground tilemap, then asks one of two
 * helpers for the target, depending on whether the bonus stage is on. No target is kept between
 * calls, so each choice rests on the objects alive at that moment.
 */
#include "app/GreedyBot.h"

#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tiles/Tilemap.h"
#include "levels/GridPainter.h"
#include "play/Block.h"
#include "play/Block_Boss.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/RewardObj.h"
#include "spawning/Block_Boss_WaveSpawner.h"
#include "spawning/Reward_Spawner.h"
#include "spawning/Spawn_Controller.h"

namespace {

// The world x of the most urgent thing to stand under: the lowest falling block, else a boss.
std::optional<float> UrgentBlockX() {
    Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner();
    if (spawner == nullptr) return std::nullopt;
    // Shared by the spawner's own objects and the throws of a boss, so one minimum covers both.
    // With blocks at heights 4 and 1.5 and a throw at 2, x ends as that of the block at 1.5; on a
    // tie the first one seen stays.
    float lowest = std::numeric_limits<float>::max();
    std::optional<float> x;
    std::optional<float> bossX;
    auto consider = [&](const std::vector<SpawnedObject>& objects) {
        for (const SpawnedObject& spawned : objects) {
            engine::GameObject* object = spawned.Live();
            if (object == nullptr) continue;
            const engine::Vector3 at = object->transform()->Position();
            if (auto* boss = object->GetComponent<Block_Boss>()) {
                // Where it is heading: it stops there, and the slide takes a while.
                bossX = boss->isMoving ? boss->endPos.x : at.x;
                if (boss->MySpawner) {
                    // Its throws are falling blocks like any other; read them in the same pass.
                    for (const SpawnedObject& thrown : boss->MySpawner->SpawnedObjects()) {
                        engine::GameObject* block = thrown.Live();
                        if (block == nullptr) continue;
                        const engine::Vector3 p = block->transform()->Position();
                        if (p.y < lowest) {
                            lowest = p.y;
                            x = p.x;
                        }
                    }
                }
                // A boss stays out of the height comparison: its x is kept apart and used only
                // when no live block was found.
                continue;
            }
            if (at.y < lowest) {
                lowest = at.y;
                x = at.x;
            }
        }
    };
    consider(spawner->SpawnedObjects());
    return x ? x : bossX;
}

// The lowest pickup still to collect.
std::optional<float> LowestPickupX(float above) {
    Reward_Spawner* spawner = Spawn_Controller::RewardSpawner();
    if (spawner == nullptr) return std::nullopt;
    // The parameter is the lower limit of the search: with the piece at -3 and pickups at -4, 1
    // and 2, the one at 1 is chosen. A pickup exactly level with the piece still counts.
    float lowest = std::numeric_limits<float>::max();
    std::optional<float> x;
    for (const SpawnedObject& spawned : spawner->SpawnedObjects()) {
        engine::GameObject* object = spawned.Live();
        if (object == nullptr) continue;
        const engine::Vector3 at = object->transform()->Position();
        // Pickups that have slid past the piece are lost anyway.
        if (at.y < above || at.y >= lowest) continue;
        lowest = at.y;
        x = at.x;
    }
    return x;
}

}  // namespace

void GreedyBot::Step() {
    PlayController* play = PlayController::Instance();
    Player* player = play->_Player.Get();
    GridPainter* painter = play->Grid_Painter();
    // A swipe planned during a slide would start from a cell the piece is leaving, so nothing is
    // done until it has stopped.
    if (player == nullptr || painter == nullptr || !player->canMove || player->isMoving) return;
    const engine::Tilemap* ground = painter->PlayTilemap.Get();
    if (ground == nullptr) return;
    planner_.Update(*ground);

    const engine::Vector3 at = player->transform()->Position();
    // Once all three hold, blocks are not looked at: if no pickup is left to reach, the step ends
    // without a swipe.
    const bool bonusStage =
        Spawn_Controller::RewardSpawner() != nullptr &&
        Spawn_Controller::RewardSpawner()->CurrentState() != Data::SpawnerState::None &&
        !Spawn_Controller::RewardSpawner()->SpawnedObjects().empty();
    const std::optional<float> targetX = bonusStage ? LowestPickupX(at.y) : UrgentBlockX();
    if (!targetX) return;

    const engine::Vector3Int cell = ground->WorldToCell(at);
    // Only the target's column matters, so its x is looked up at the piece's own height.
    const int column = ground->WorldToCell({*targetX, at.y, 0}).x;
    // Just the first swipe of the way is sent; the next is planned afresh once the piece has
    // stopped again. An empty name sends nothing and leaves the count as it is.
    const std::string swipe = planner_.FirstSwipeToColumn(cell, column);
    if (swipe.empty()) return;
    engine::Input::Current().InjectSwipe(swipe);
    ++swipes_;
}
