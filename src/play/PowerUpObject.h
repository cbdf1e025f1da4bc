#pragma once
// A power-up box crossing the field back and forth above the finish line. It tells the power-up
// spawner when it is gone, so that the next box can follow; shot open, it gives its power-up and
// shows the kind's effect where it stopped, for as long as the power-up lasts.

#include <cstdint>
#include <string>

#include "content/PowerUpLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "game/Data.h"
#include "play/IHitableObj.h"
#include "play/MoveableObj.h"

class PowerUpObject : public MoveableObj, public IHitableObj {
public:
    ENGINE_CLONEABLE(PowerUpObject)

    // Which power-up this box gives.
    Data::PowerUpType PowerUpType = Data::PowerUpType::FireballBullet;
    // The box's hit area; off once the box is open, so no further bullet touches it.
    engine::Ref<engine::Collider> col;
    // The visible box, hidden once it is open.
    engine::Ref<engine::GameObject> model;
    // The box's glowing body, whose renderer takes the kind's material.
    engine::Ref<engine::GameObject> box;
    // The renderer of `box`, looked up when the box is enabled.
    engine::Ref<engine::ShapeRenderer> _renderer;
    // The kind's symbol on the box: the renderer of its "Icon", looked up with _renderer.
    engine::Ref<engine::ShapeRenderer> icon;
    // The effect of each kind, shown where the box was shot open.
    engine::Ref<engine::GameObject> Fireball_PHVFX;
    engine::Ref<engine::GameObject> Freeze_PHVFX;
    engine::Ref<engine::GameObject> DoubleRate_PHVFX;
    engine::Ref<engine::GameObject> DoubleDamage_PHVFX;
    engine::Ref<engine::GameObject> DoubleBullets_PHVFX;
    // The box's look for each kind (style names of the box's renderer).
    std::string Fireball_mat{PowerUpLooks::kFireball};
    std::string Freeze_mat{PowerUpLooks::kFreeze};
    std::string DoubleRate_mat{PowerUpLooks::kDoubleRate};
    std::string DoubleDamage_mat{PowerUpLooks::kDoubleDamage};
    std::string DoubleBullets_mat{PowerUpLooks::kDoubleShoot};

    // The kind and its look; a value outside the five changes no look.
    void SetObject(Data::PowerUpType type);
    void TurnEffectsOff();

    // --- IHitableObj ---
    int32_t FullHP() const override { return m_FullHP; }
    void SetFullHP(int32_t value) override { m_FullHP = value; }
    float currentHP() const override { return m_currentHP; }
    void SetCurrentHP(float value) override { m_currentHP = value; }
    // currentHP = value, FullHP = value rounded.
    void SetHP(float value) override;
    // The first bullet opens the box: the power-up is offered to the play controller, the box
    // stops and shows its kind's effect, and it goes 20 s later (unless its pool had it back).
    void GetHit(float hitAmount) override;
    // Stops the box, reports it gone to the power-up spawner and returns it to its pool at once.
    void DestroyObj() override;

    // The kind's effect; none for a value outside the five.
    engine::GameObject* Effect(Data::PowerUpType type) const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Taken from its pool: closed, whole and with its effects off.
    void OnEnable() override;
    // The last run across ended unshot: the box is gone.
    void OnCompleteMove() override;

private:
    // Hands the box to the power-up controller while the game is in play.
    void OfferPowerUp();
    const std::string* Material(Data::PowerUpType type) const;
    static engine::IconKind Symbol(Data::PowerUpType type);

    int32_t m_FullHP = 1;
    float m_currentHP = 1;
};
