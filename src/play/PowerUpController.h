#pragma once
// Runs the one active power-up: its effect, its twenty seconds, its end.

#include "game/Singleton.h"

class PowerUpController : public Singleton<PowerUpController> {
public:
    ENGINE_CLONEABLE(PowerUpController)

    // Ends the active power-up, if any.
    void KillPowerUp() {}
};
