#pragma once
// A block that, when destroyed, hits every block around it with half its starting points, so
// bombs next to each other go off in a chain.

#include "play/Block.h"

class Block_Bomb : public Block {
public:
    ENGINE_CLONEABLE(Block_Bomb)

    // World units around the bomb's centre that its blast reaches.
    float explosionRadius = 2;

    void SetHP(float value) override;
    // Scores, shows the explosion, hits the neighbours with FullHP / 2 (whole points, towards
    // zero) and goes back to the pool.
    void DestroyObj() override;
};
