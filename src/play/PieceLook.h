#pragma once
// The piece's colours for the ground it stands on: the bright blue piece on dark ground, the
// deep blue one on light ground, whichever stands further apart from it (at least 3:1 on every
// group's ground, by the contrast ratio).

#include "engine/core/Color.h"

struct PieceLook {
    engine::Color body;
    engine::Color barrel;

    // The contrast a look must reach against the ground's fill.
    static constexpr float kMinContrast = 3;

    static PieceLook For(engine::Color ground);
};
