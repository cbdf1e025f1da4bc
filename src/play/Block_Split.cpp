#include "play/Block_Split.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tiles/Tilemap.h"
#include "game/GameSounds.h"
#include "levels/GridPainter.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/effects/FieldEffects.h"
#include "spawning/Base_Block_WaveSpawner.h"

std::vector<int> Block_Split::LanesBeside(const engine::Vector3& at) {
    std::vector<int> lanes;
    GridPainter* painter = PlayController::Instance()->Grid_Painter();
    const engine::Tilemap* ground = painter != nullptr ? painter->PlayTilemap.Get() : nullptr;
    if (ground == nullptr) return lanes;
    const int own = ground->WorldToCell(at).x;
    for (int lane : {own - 1, own + 1}) {
        const auto& cells = ground->PaintedCells();
        if (std::any_of(cells.begin(), cells.end(),
                        [&](const engine::Vector3Int& cell) { return cell.x == lane; }))
            lanes.push_back(lane);
    }
    return lanes;
}

void Block_Split::DestroyObj() {
    GameSounds::BlockSplit();
    const engine::Vector3 at = transform()->Position();
    // Read before StopAndReport: the report forgets the block, not the spawner.
    Base_Block_WaveSpawner* owner = spawner();
    const float run = (endPos - startPos).Magnitude();
    const float speed = Duration > 0 ? run / Duration : 0;
    const float half = std::max(1.0f, std::round(static_cast<float>(FullHP()) * halfShare));
    StopAndReport();
    engine::GameObject* burst = PlayEffect(CtrPool::Instance()->BlockDeathVFX, 3);
    if (FieldEffects* effects = FieldEffects::Current()) effects->OnKill(*this, burst);
    if (owner != nullptr && speed > 0) {
        GridPainter* painter = PlayController::Instance()->Grid_Painter();
        const engine::Tilemap* ground = painter != nullptr ? painter->PlayTilemap.Get() : nullptr;
        const float cell = ground != nullptr ? ground->CellSize().x : 0;
        const int own = ground != nullptr ? ground->WorldToCell(at).x : 0;
        for (int lane : LanesBeside(at)) {
            const engine::Vector3 from{at.x + static_cast<float>(lane - own) * cell, at.y, 0};
            owner->AddBlock(Data::BlockType::Normal, from, half, speed);
        }
    }
    ReturnToPool();
}
