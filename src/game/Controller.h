#pragma once
// Base of the four controllers that the game manager drives: one lifecycle call per change of
// game state, always in the order data, level, play, analytics.

#include "engine/core/Component.h"

class Controller : public engine::Component {
public:
    virtual void InitializeController() {}
    virtual void OnIdle() {}
    virtual void OnPlay() {}
    virtual void OnContinue() {}
    virtual void OnRetryGame() {}
    virtual void OnResult() {}
    virtual void OnSkip() {}
};
