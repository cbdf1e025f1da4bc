/*
 * Divides a block's points between a shield and the number inside, and lets the shield absorb hits
 * until it is gone. SetHP makes the split, GetHit passes a hit on to Block only when the shield
 * already stands at zero, and ShowShield brings frame, badge and label into line after each
 * change.
 */
#include "play/Block_Shield.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "game/Helper.h"

void Block_Shield::SetHP(float value) {
    const float whole = std::max(1.0f, value);
    // A block of one point has no room for a shield.
    shield_ = whole >= 2 ? std::max(1.0f, std::round(whole * shieldShare)) : 0;
    shieldFull_ = shield_;
    Block::SetHP(whole - shield_);
    // Block::SetHP is given only the reduced number, so the whole is set after it. With the
    // default share, 10 points become a shield of 3 (2.5 rounded up), 7 inside and a full value of
    // 10.
    SetFullHP(Helper::RoundNumber(whole));
    ShowShield();
}

void Block_Shield::GetHit(float hitAmount) {
    if (!Game_Manager::IsPlaying || isDestroyed) return;
    if (shield_ <= 0) {
        Block::GetHit(hitAmount);
        return;
    }
    shield_ = std::max(0.0f, shield_ - hitAmount);
    // Tested on the same rounding the badge shows, so a shield never stands while its label reads
    // 0.
    if (Helper::RoundNumber(shield_) <= 0) {
        shield_ = 0;
        GameSounds::ShieldBroken();
    } else {
        GameSounds::ShieldHit();
    }
    if (engine::ParticleBurst* sparks = fxHit.Get()) sparks->Play();
    ShowShield();
    if (tween.IsActive()) lerpRoutine = StartRoutine(LerpAndHold(0.1f, 0.3f));
}

void Block_Shield::ShowShield() {
    const bool standing = shield_ > 0;
    if (engine::ShapeRenderer* ring = frame.Get()) {
        ring->SetEnabled(standing);
        // From solid when whole to faint just before it breaks.
        const float worn = shieldFull_ > 0 ? shield_ / shieldFull_ : 0;
        ring->color.a = 0.35f + 0.65f * worn;
    }
    if (engine::GameObject* holder = badge.Get()) holder->SetActive(standing);
    if (engine::TextLabel* label = shieldText.Get())
        label->SetText(std::to_string(Helper::RoundNumber(shield_)));
}

void Block_Shield::RemapReferences(const engine::CloneMap& map) {
    Block::RemapReferences(map);
    map.Remap(frame);
    map.Remap(badge);
    map.Remap(shieldText);
}
