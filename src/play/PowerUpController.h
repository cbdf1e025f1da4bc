#pragma once
// Runs the one active power-up: its effect on the gun or the field, its twenty seconds of game
// time, and its end, which restores the gun from the upgrades and the blocks to full speed.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/Data.h"
#include "game/Singleton.h"

class PowerUpObject;
class Shooter;

class PowerUpController : public Singleton<PowerUpController> {
public:
    ENGINE_CLONEABLE(PowerUpController)

    // The running ActivatePowerUp.
    engine::RoutineHandle PowerUpRoutine;
    bool powerUpActivate = false;
    // The active power-up, or the last one.
    Data::PowerUpType currentPowerUpType = Data::PowerUpType::FireballBullet;
    // The freeze effect while a freeze runs.
    engine::Ref<engine::GameObject> powerUpEffect;

    // A box shot open during play. Refused with an error while a power-up is active: the box is
    // spent and the active one runs on.
    void OnCollectPowerUp(PowerUpObject* powerUpObject);
    // Shows the power-up, applies it, waits its twenty seconds and ends it.
    engine::Routine ActivatePowerUp(Data::PowerUpType powerUpType);
    // Ends the active power-up at once; nothing to do without one.
    void KillPowerUp();

private:
    void ApplyEffect(Data::PowerUpType type);
    void UndoEffect(Data::PowerUpType type);
    // The player's gun, which the power-ups change; none (with an error) without a piece.
    static Shooter* Gun();
};
