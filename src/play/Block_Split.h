#pragma once
// A block that breaks in two when destroyed: a smaller block goes on falling from its height in
// each spawn column of the wave right beside its own, so shooting it early leaves room for the
// halves.

#include "play/Block.h"

class Block_Split : public Block {
public:
    ENGINE_CLONEABLE(Block_Split)

    // Each half starts with this share of the splitter's starting points (at least one).
    float halfShare = 0.25f;

    // Scores, shows the break, sends the halves down the neighbouring lanes and goes back to
    // the pool.
    void DestroyObj() override;
};
