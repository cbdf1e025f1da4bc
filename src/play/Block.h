#pragma once
// A numbered block travelling down the field: hit points, colour, hits and destruction.

#include "play/MoveableObj.h"

class Block : public MoveableObj {
public:
    ENGINE_CLONEABLE(Block)
};
