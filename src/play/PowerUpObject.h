#pragma once
// A power-up box crossing the field; shot open, it gives its power-up.

#include "play/MoveableObj.h"

class PowerUpObject : public MoveableObj {
public:
    ENGINE_CLONEABLE(PowerUpObject)
};
