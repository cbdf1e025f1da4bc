/*
 * Fills the engine's layer-name table from the fixed indices; it has to run before masks are made
 * by name.
 */
#include "content/Layers.h"

#include "engine/physics/LayerMask.h"

void Layers::Install() {
    engine::LayerMask::NameLayer(kGrid, "Grid");
    engine::LayerMask::NameLayer(kBlock, "Block");
    engine::LayerMask::NameLayer(kPlayer, "Player");
    engine::LayerMask::NameLayer(kBullet, "Bullet");
    engine::LayerMask::NameLayer(kReward, "Reward");
    engine::LayerMask::NameLayer(kUI, "UI");
}
