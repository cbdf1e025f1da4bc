#pragma once
// The tutorial's block: one point, no spawner and no score. Shot, it shows its death effect and
// switches itself off, which is what the tutorial waits for.

#include "play/Block.h"

class BlockTutorial : public Block {
public:
    ENGINE_CLONEABLE(BlockTutorial)

    // Every hit counts, in or out of play, and none slows it.
    void GetHit(float hitAmount) override;
    // The death effect, then the object is deactivated (it belongs to the tutorial scene, not to
    // a pool).
    void DestoryObj() override;

protected:
    void Start() override;
};
