/*
 * Replaces a destroyed block with smaller ones in the neighbouring lanes, which fall on from its
 * height at its speed.
 */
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

void Block_Split::DestroyObj() {
    GameSounds::BlockSplit();
    const engine::Vector3 at = transform()->Position();
    // Read before StopAndReport: the report forgets the block, not the spawner.
    Base_Block_WaveSpawner* owner = spawner();
    const float run = (endPos - startPos).Magnitude();
    // 12 units in 6 seconds give 2; a Duration of 0 gives 0, and then no halves are added.
    const float speed = Duration > 0 ? run / Duration : 0;
    // Based on the full points, not on what is left: with the default share 10 gives 3 (2.5
    // rounded up), and 1 gives 1 through the lower bound.
    const float half = std::max(1.0f, std::round(static_cast<float>(FullHP()) * halfShare));
    StopAndReport();
    engine::GameObject* burst = PlayEffect(CtrPool::Instance()->BlockDeathVFX, 3);
    if (FieldEffects* effects = FieldEffects::Current()) effects->OnKill(*this, burst);
    GridPainter* painter = PlayController::Instance()->Grid_Painter();
    const engine::Tilemap* ground = painter != nullptr ? painter->PlayTilemap.Get() : nullptr;
    if (owner != nullptr && ground != nullptr && speed > 0) {
        for (float x : owner->LanesBeside(at.x, ground->CellSize().x))
            owner->AddBlock(Data::BlockType::Normal, {x, at.y, 0}, half, speed);
    }
    // Comes last because the effects and the lane lookup above still work with this block in
    // place.
    ReturnToPool();
}
