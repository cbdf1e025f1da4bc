#pragma once
// The boss: a large block that walks the field and spawns its own waves.

#include "play/Block.h"

class Block_Boss : public Block {
public:
    ENGINE_CLONEABLE(Block_Boss)
};
