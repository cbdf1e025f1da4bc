#pragma once
// Everything that travels across the field on its own: a straight move on a tween at its own
// time scale.

#include "engine/core/Component.h"

class MoveableObj : public engine::Component {
public:
    ENGINE_CLONEABLE(MoveableObj)
};
