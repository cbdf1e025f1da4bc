#pragma once
// A pickup of the bonus stage: a coin, a gem or a heart that the piece collects by touch.

#include "play/MoveableObj.h"

class RewardObj : public MoveableObj {
public:
    ENGINE_CLONEABLE(RewardObj)
};
