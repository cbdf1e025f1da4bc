#pragma once
// The points a kill scored, rising from where the block stood and fading: "+N" in the block's
// colour, over in well under a second.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"

class ScorePopup : public engine::Component {
public:
    ENGINE_CLONEABLE(ScorePopup)

    static constexpr float kRise = 0.9f;
    static constexpr float kDuration = 0.65f;

    engine::Ref<engine::TextLabel> label;
    // What it shows: the points scored.
    int points = 0;

    // Starts the rise from the object's position; the pool takes it back after kDuration.
    void Show(int scored, engine::Color color);

    void RemapReferences(const engine::CloneMap& map) override;
};
