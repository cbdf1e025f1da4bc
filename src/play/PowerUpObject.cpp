/*
 * Carries a pooled power-up box from its release to its return. OnEnable restores the closed
 * state, SetObject gives the kind and its look, and GetHit wears down the hit points until the box
 * opens. Opening offers the power-up to the play controller, swaps the visible box for the kind's
 * effect and schedules DestroyObj; a box that is never opened reaches DestroyObj through
 * OnCompleteMove instead. The collider doubles as the mark of an open box: GetHit ignores hits
 * once it is disabled, and OnEnable enables it again.
 */
#include "play/PowerUpObject.h"

#include "content/Icons.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "game/Helper.h"
#include "play/PlayController.h"
#include "play/PowerUpController.h"
#include "spawning/PowerUpSpawner.h"
#include "spawning/Spawn_Controller.h"

void PowerUpObject::SetObject(Data::PowerUpType type) {
    // Stored even when the kind has no look, so PowerUpType names what was asked for while the
    // renderers keep their former style.
    PowerUpType = type;
    const std::string* material = Material(type);
    if (material == nullptr) return;
    // Both renderers are looked up in OnEnable. A box given its kind while they are still empty
    // gets no look from this call.
    if (engine::ShapeRenderer* renderer = _renderer.Get()) renderer->SetStyle(*material);
    if (engine::ShapeRenderer* symbol = icon.Get()) symbol->icon = Symbol(type);
}

void PowerUpObject::TurnEffectsOff() {
    // The list holds pointers to the members, so no reference is copied; an effect that is not set
    // is skipped.
    for (const engine::Ref<engine::GameObject>* effect :
         {&Fireball_PHVFX, &Freeze_PHVFX, &DoubleRate_PHVFX, &DoubleDamage_PHVFX,
          &DoubleBullets_PHVFX}) {
        if (engine::GameObject* object = effect->Get()) object->SetActive(false);
    }
}

void PowerUpObject::SetHP(float value) {
    m_currentHP = value;
    // Only the full value is rounded; the current one keeps its fraction, and GetHit counts down
    // from that.
    m_FullHP = Helper::RoundNumber(value);
}

void PowerUpObject::GetHit(float hitAmount) {
    // As a block's: a shot still in flight when the attempt ended (a loss, the card) neither
    // opens nor spends the box.
    if (!Game_Manager::IsPlaying) return;
    // An open box has no hit area; a hit queued before it opened changes nothing.
    engine::Collider* area = col.Get();
    if (area != nullptr && !area->Enabled()) return;
    // With 2.4 points and hits of 1, the box goes to 1.4, then 0.4, and opens on the third hit at
    // -0.6. Exactly 0 opens it too.
    m_currentHP -= hitAmount;
    if (m_currentHP > 0) {
        GameSounds::BoxHit();
        return;
    }

    GameSounds::BoxOpened();
    OfferPowerUp();
    // Opened whether or not the power-up was taken: a box shot during another is spent.
    if (area != nullptr) area->SetEnabled(false);
    if (engine::GameObject* shape = model.Get()) shape->SetActive(false);
    // Shown for the box's own kind even when the controller refused the power-up because another
    // was active.
    if (engine::GameObject* effect = Effect(PowerUpType)) effect->SetActive(true);
    // A box still moving could finish its run and be destroyed by OnCompleteMove before the
    // effect's time is up.
    StopMove();
    // Dropped if the box went back to its pool first (its spawner was ended): a later use of
    // the same box is never destroyed by this one.
    Invoke(Data::powerUp_Activate_duration, [this] { DestroyObj(); });
}

void PowerUpObject::OfferPowerUp() {
    PlayController::Instance()->OnCollectPowerUp(this);
}

void PowerUpObject::DestroyObj() {
    StopMove();
    if (::PowerUpSpawner* spawner = Spawn_Controller::PowerUpSpawner()) {
        // Reported before the return below, while the box is still out of its pool and the object
        // still stands for this use.
        spawner->OnSpawnableObjectCollected(gameObject());
    }
    engine::ObjectPool::Current().Return(gameObject(), 0);
}

engine::GameObject* PowerUpObject::Effect(Data::PowerUpType type) const {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            return Fireball_PHVFX.Get();
        case Data::PowerUpType::DoubleShoot:
            return DoubleBullets_PHVFX.Get();
        case Data::PowerUpType::DoubleRate:
            return DoubleRate_PHVFX.Get();
        case Data::PowerUpType::DoubleDamage:
            return DoubleDamage_PHVFX.Get();
        case Data::PowerUpType::Freeze:
            return Freeze_PHVFX.Get();
    }
    return nullptr;
}

// Points a clone at its own parts. Otherwise opening the copy would disable the collider and hide
// the model of the box it was cloned from.
void PowerUpObject::RemapReferences(const engine::CloneMap& map) {
    MoveableObj::RemapReferences(map);
    map.Remap(col);
    map.Remap(model);
    map.Remap(box);
    map.Remap(_renderer);
    map.Remap(icon);
    map.Remap(Fireball_PHVFX);
    map.Remap(Freeze_PHVFX);
    map.Remap(DoubleRate_PHVFX);
    map.Remap(DoubleDamage_PHVFX);
    map.Remap(DoubleBullets_PHVFX);
}

void PowerUpObject::OnEnable() {
    MoveableObj::OnEnable();
    // These two lines undo what GetHit switched off, since the pool hands out boxes that were
    // opened before.
    if (engine::Collider* area = col.Get()) area->SetEnabled(true);
    if (engine::GameObject* shape = model.Get()) shape->SetActive(true);
    // The lookup runs only while the reference is empty, so a reused box skips it. Without a
    // separate `box`, the object itself is taken as the body.
    if (_renderer.Get() == nullptr) {
        engine::GameObject* body = box.Get() != nullptr ? box.Get() : gameObject();
        _renderer = body->GetComponent<engine::ShapeRenderer>();
    }
    if (icon.Get() == nullptr) {
        const engine::GameObject* body = box.Get() != nullptr ? box.Get() : gameObject();
        // A body without this child leaves `icon` empty; SetObject then sets no symbol, and the
        // next enable looks again.
        if (engine::Transform* child = body->transform()->Find("Icon")) {
            icon = child->gameObject()->GetComponent<engine::ShapeRenderer>();
        }
    }
    // Every use starts at 1 point, so a hit of 1 or more opens the box. Tougher boxes need SetHP
    // after they are enabled, as a value set earlier is overwritten here.
    m_currentHP = 1;
    m_FullHP = 1;
    TurnEffectsOff();
}

void PowerUpObject::OnCompleteMove() {
    MoveableObj::OnCompleteMove();
    // Comes last because it gives the box back to its pool; the base class finishes its own work
    // first.
    DestroyObj();
}

// Points into this box's own strings, so the result is valid only as long as the box. Null tells
// SetObject to leave the look alone.
const std::string* PowerUpObject::Material(Data::PowerUpType type) const {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            return &Fireball_mat;
        case Data::PowerUpType::DoubleShoot:
            return &DoubleBullets_mat;
        case Data::PowerUpType::DoubleRate:
            return &DoubleRate_mat;
        case Data::PowerUpType::DoubleDamage:
            return &DoubleDamage_mat;
        case Data::PowerUpType::Freeze:
            return &Freeze_mat;
    }
    return nullptr;
}

engine::IconKind PowerUpObject::Symbol(Data::PowerUpType type) {
    switch (type) {
        case Data::PowerUpType::FireballBullet:
            return Icons::Fireball;
        case Data::PowerUpType::DoubleShoot:
            return Icons::DoubleShoot;
        case Data::PowerUpType::DoubleRate:
            return Icons::DoubleRate;
        case Data::PowerUpType::DoubleDamage:
            return Icons::DoubleDamage;
        case Data::PowerUpType::Freeze:
            return Icons::Freeze;
    }
    // SetObject does not get this far with an unknown kind, as it returns once Material gives
    // null.
    return engine::IconKind::None;
}
