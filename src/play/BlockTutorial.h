#pragma once
// The tutorial's block: one point, no spawner and no score. Shot, it shows its death effect and
// switches itself off, which is what the tutorial waits for; missed, it comes down again.

#include "play/Block.h"

class BlockTutorial : public Block {
public:
    ENGINE_CLONEABLE(BlockTutorial)

    // Every hit counts, in or out of play, and none slows it.
    void GetHit(float hitAmount) override;
    // The death effect, then the object is deactivated (it belongs to the tutorial scene, not to
    // a pool).
    void DestroyObj() override;
    // The tutorial has no level to lose and no play controller to tell: a block that gets
    // through goes back to where its move started and comes down again.
    void OnReachPoint() override;

protected:
    void Start() override;
};
