#pragma once
// Base of the objects that follow the game's phases on the field (the player's piece).

#include "engine/core/Component.h"

class PrimaryObject : public engine::Component {
public:
    virtual void InitializeObject() {}
    virtual void OnIdle() {}
    virtual void OnPlay() {}
    virtual void OnResult() {}
};
