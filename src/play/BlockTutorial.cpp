/*
 * GetHit lowers the points that Start sets and, once they run out, hands over to DestroyObj, which
 * deactivates the object in place of Block's spawner report and pool return.
 */
#include "play/BlockTutorial.h"

#include "engine/core/GameObject.h"
#include "game/GameSounds.h"
#include "game/Helper.h"
#include "play/CtrPool.h"

void BlockTutorial::Start() {
    SetHP(1);
}

void BlockTutorial::GetHit(float hitAmount) {
    SetCurrentHP(currentHP() - hitAmount);
    if (engine::ParticleBurst* sparks = fxHit.Get()) sparks->Play();
    // A hit of 0.6 leaves 0.4, which rounds to 0 and destroys the block.
    if (Helper::RoundNumber(currentHP()) <= 0) {
        SetCurrentHP(0);
        isDestroyed = true;
        DestroyObj();
        return;
    }
    GameSounds::BlockHit(*this);
}

void BlockTutorial::DestroyObj() {
    GameSounds::BlockDestroyed(*this);
    StopMove();
    PlayEffect(CtrPool::Instance()->BlockDeathVFX, 3);
    gameObject()->SetActive(false);
}

void BlockTutorial::OnReachPoint() {
    ResetPos();
    Move();
}
