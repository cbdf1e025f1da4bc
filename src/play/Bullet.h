#pragma once
// One shot of the player's gun: flies straight up and hits the first thing it touches.

#include "engine/core/Component.h"

class Bullet : public engine::Component {
public:
    ENGINE_CLONEABLE(Bullet)
};
