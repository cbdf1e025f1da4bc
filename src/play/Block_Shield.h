#pragma once
// A block behind a shield: the shield takes the hits, and what a hit has left over when the
// shield breaks is lost; only then does the block's own number go down. The shield's points
// show on its badge, and the frame around the block fades as it wears.

#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextLabel.h"
#include "play/Block.h"

class Block_Shield : public Block {
public:
    ENGINE_CLONEABLE(Block_Shield)

    // The share of the points a block is made with that goes to its shield.
    float shieldShare = 0.25f;
    engine::Ref<engine::ShapeRenderer> frame;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::TextLabel> shieldText;

    float ShieldPoints() const { return shield_; }
    // Splits the points between the shield and the number; FullHP stays the whole, as scored.
    void SetHP(float value) override;
    void GetHit(float hitAmount) override;
    // The number and the shield still standing: what the spawner's budget counts.
    float Toughness() const override { return currentHP() + shield_; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowShield();

    float shield_ = 0;
    float shieldFull_ = 0;
};
