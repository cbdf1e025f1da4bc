#pragma once
// A block that damages its neighbours when it is destroyed.

#include "play/Block.h"

class Block_Bomb : public Block {
public:
    ENGINE_CLONEABLE(Block_Bomb)
};
