/*
 * Applies one power-up at a time and takes it back when its time is up or when KillPowerUp is
 * called early. OnCollectPowerUp starts the ActivatePowerUp routine, which shows the kind on the
 * play panel, applies it, waits and then calls KillPowerUp. powerUpActivate bars a second power-up
 * and tells KillPowerUp whether there is anything to undo. ApplyEffect and UndoEffect must stay a
 * pair: each change made for a kind in the first needs its reversal in the second.
 */
#include "play/PowerUpController.h"

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/GameSounds.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/PowerUpObject.h"
#include "play/Shooter.h"
#include "progress/DataController.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/Spawn_Controller.h"
#include "ui/PlayPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace {

// Null while the UI reference or its panel is not set; callers then run the power-up without
// showing it.
PlayPanel* LivePlayPanel() {
    UIRef* ref = UIManager::Instance()->uIRef.Get();
    return ref != nullptr ? ref->playPanel.Get() : nullptr;
}

}  // namespace

void PowerUpController::OnCollectPowerUp(PowerUpObject* powerUpObject) {
    // UndoEffect gets only currentPowerUpType. A second power-up would overwrite it, and the first
    // one's change, such as isFireBall, would never be taken back.
    if (powerUpActivate) {
        engine::Log::Error("Cannot Activate two power ups");
        return;
    }
    if (powerUpObject == nullptr) {
        engine::Log::Error("No power up box to take the power up from");
        return;
    }
    // Only the kind is handed on, so the routine does not depend on the box, which may go back to
    // its pool while the power-up runs.
    PowerUpRoutine = StartRoutine(ActivatePowerUp(powerUpObject->PowerUpType));
}

engine::Routine PowerUpController::ActivatePowerUp(Data::PowerUpType powerUpType) {
    currentPowerUpType = powerUpType;
    if (PlayPanel* panel = LivePlayPanel()) panel->GetPowerUp(powerUpType);
    powerUpActivate = true;
    ApplyEffect(powerUpType);
    co_await engine::WaitForSeconds(Data::powerUp_Activate_duration);
    // Heard only when the time runs out; a KillPowerUp from elsewhere stops the routine before
    // this line and ends the power-up without this sound.
    GameSounds::PowerUpEnded();
    KillPowerUp();
}

void PowerUpController::KillPowerUp() {
    // Makes a repeated call harmless: the gun's values are not reset and the effect is not
    // returned twice.
    if (!powerUpActivate) return;
    UndoEffect(currentPowerUpType);
    if (PlayPanel* panel = LivePlayPanel()) panel->KillPowerUp();
    powerUpActivate = false;
    // Also reached from inside the routine itself, at its end; the handle then names a routine
    // that is finishing, and a stale handle never reaches a later power-up's routine.
    if (PowerUpRoutine.IsSet()) {
        StopRoutine(PowerUpRoutine);
        PowerUpRoutine = {};
    }
}

void PowerUpController::ApplyEffect(Data::PowerUpType type) {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            if (Shooter* gun = Gun()) gun->isFireBall = true;
            return;
        case Data::PowerUpType::DoubleShoot:
            if (Shooter* gun = Gun()) gun->MultiPointShoot = true;
            return;
        case Data::PowerUpType::DoubleRate:
            // Doubles whatever the gun has now, so a rate of 2 becomes 4.
            if (Shooter* gun = Gun()) gun->fireRate *= 2;
            return;
        case Data::PowerUpType::DoubleDamage:
            if (Shooter* gun = Gun()) gun->damage *= 2;
            return;
        case Data::PowerUpType::Freeze: {
            // A full pool shows no effect; the blocks still slow down.
            if (engine::GameObject* prefab = CtrPool::Instance()->FreezeVFX.Get()) {
                // The effect sits at the middle of the field's width, at the height where blocks
                // enter, taken from the view as it is at this moment.
                const float top = PlayController::Instance()->TopRightPoint().y;
                powerUpEffect = engine::ObjectPool::Current().Take(prefab, {0, top, 0}, 0);
            } else {
                engine::Log::Error("CtrPool has no FreezeVFX");
            }
            if (Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner()) {
                spawner->FreezeAllBlocks();
            } else {
                engine::Log::Error("No block spawner to freeze");
            }
            return;
        }
    }
    // Each case returns, so only a value without a case gets here.
    engine::Log::Error("Unknown power up " + Data::ToString(type));
}

void PowerUpController::UndoEffect(Data::PowerUpType type) {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            if (Shooter* gun = Gun()) gun->isFireBall = false;
            return;
        case Data::PowerUpType::DoubleShoot:
            if (Shooter* gun = Gun()) gun->MultiPointShoot = false;
            return;
        // From the upgrades, not from the values before: a continue meanwhile has already put
        // the gun back to them.
        case Data::PowerUpType::DoubleRate:
            // With an upgrade rate of 2, the power-up makes it 4 and a continue puts it back to 2;
            // halving here would then leave 1.
            if (Shooter* gun = Gun()) gun->fireRate = DataController::Instance()->ShootRate();
            return;
        case Data::PowerUpType::DoubleDamage:
            if (Shooter* gun = Gun()) gun->damage = DataController::Instance()->ShootDamage();
            return;
        case Data::PowerUpType::Freeze:
            if (Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner()) {
                spawner->UnFreezeAllBlocks();
            }
            // Empty when the pool was full or the prefab was not set; there is then nothing to
            // return.
            if (engine::GameObject* effect = powerUpEffect.Get()) {
                engine::ObjectPool::Current().Return(effect, 0);
            }
            // Forgets the returned object, which the pool may hand to another user, so that a
            // later undo cannot return it again.
            powerUpEffect.Reset();
            return;
    }
}

// Looked up on each call and not kept, so a replaced piece or gun is followed. Without a gun the
// change is skipped, but the power-up still runs its full time.
Shooter* PowerUpController::Gun() {
    Player* player = PlayController::Instance()->m_Player.Get();
    Shooter* gun = player != nullptr ? player->shooter.Get() : nullptr;
    if (gun == nullptr) engine::Log::Error("No player's gun for the power up");
    return gun;
}
