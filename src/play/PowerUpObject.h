#pragma once
// A power-up box crossing the field back and forth above the finish line. It tells the power-up
// spawner when it is gone, so that the next box can follow; shot open, it gives its power-up.

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "game/Data.h"
#include "play/MoveableObj.h"

class PowerUpObject : public MoveableObj {
public:
    ENGINE_CLONEABLE(PowerUpObject)

    // Which power-up this box gives.
    Data::PowerUpType PowerUpType = Data::PowerUpType::FireballBullet;
    // The box's look for each kind (style names of the box's renderer).
    std::string Fireball_mat{engine::Styles::kFireball};
    std::string Freeze_mat{engine::Styles::kFreeze};
    std::string DoubleRate_mat{engine::Styles::kDoubleRate};
    std::string DoubleDamage_mat{engine::Styles::kDoubleDamage};
    std::string DoubleBullets_mat{engine::Styles::kDoubleShoot};
    // The box's own renderer, looked up when the box is first enabled.
    engine::Ref<engine::ShapeRenderer> _renderer;
    // The kind's symbol on the box: the renderer of its "Icon" child, looked up with _renderer.
    engine::Ref<engine::ShapeRenderer> icon;

    // The kind and its look; a value outside the five changes no look.
    void SetObject(Data::PowerUpType type);
    // Stops the box, reports it gone to the power-up spawner and returns it to its pool at once.
    void DestoryObj();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    // The last run across ended unshot: the box is gone.
    void OnCompleteMove() override;

private:
    const std::string* Material(Data::PowerUpType type) const;
    static engine::IconKind Symbol(Data::PowerUpType type);
};
