// The piece stands apart from the ground of every group, by the contrast ratio the web's
// accessibility guidelines set for large shapes (3:1), in the look the game gives it there.

#include "play/PieceLook.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ColorContrast.h"
#include "game/Data.h"

namespace {

TEST(PieceLookTest, ThePieceStandsApartFromEveryGround) {
    using Ground = Data::TileMapColor;
    for (int g = static_cast<int>(Ground::Green); g <= static_cast<int>(Ground::Red); ++g) {
        const auto ground = static_cast<Ground>(g);
        SCOPED_TRACE(Data::ToString(ground));  // every group's ground is one of these
        const engine::Tile* tile = Data::GetTile(ground);
        ASSERT_NE(tile, nullptr);
        const PieceLook look = PieceLook::For(tile->fill);
        EXPECT_GE(engine::ColorContrast::Ratio(look.body, tile->fill), PieceLook::kMinContrast);
    }
}

TEST(PieceLookTest, TheContrastRatioMeasuresAsTheGuidelinesDo) {
    using engine::Color;
    EXPECT_NEAR(engine::ColorContrast::Ratio(Color(0, 0, 0), Color(1, 1, 1)), 21, 1e-3);
    EXPECT_NEAR(engine::ColorContrast::Ratio(Color(0.5f, 0.2f, 0.9f), Color(0.5f, 0.2f, 0.9f)), 1,
                1e-6);
    // #777777 on white, the guidelines' own example of just under 4.5.
    const Color grey = Color::FromBytes(0x77, 0x77, 0x77);
    EXPECT_NEAR(engine::ColorContrast::Ratio(grey, Color::White()), 4.48, 0.01);
}

}  // namespace
