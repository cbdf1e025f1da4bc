// The piece stands apart from the ground of every group, by the contrast ratio the web's
// accessibility guidelines set for large shapes (3:1), in the look the game gives it there, and
// from every block colour of either scale, to normal and to red-green colour-blind eyes.

#include "play/PieceLook.h"

#include <gtest/gtest.h>

#include <string>

#include "content/Palette.h"
#include "engine/core/ColorContrast.h"
#include "game/Data.h"
#include "support/ColourVision.h"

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

// Blocks come down beside the piece on any ground; their colour is a mix of a scale's two ends,
// so the whole scale is walked, not only its ends. A CIE76 distance of 40 is plainly another
// colour at a glance (the usual scale's ends, which a deuteranope confuses, sit under 30).
TEST(PieceLookTest, ThePieceStandsApartFromEveryBlockColourOfEitherScale) {
    using Ground = Data::TileMapColor;
    struct Scale {
        const char* name;
        engine::Color strong, weak;
    };
    const Scale scales[] = {{"usual", Palette::BlockMaxHp, Palette::BlockMinHp},
                            {"safe", Palette::SafeBlockMaxHp, Palette::SafeBlockMinHp}};
    for (int g = static_cast<int>(Ground::Green); g <= static_cast<int>(Ground::Red); ++g) {
        const auto ground = static_cast<Ground>(g);
        const PieceLook look = PieceLook::For(Data::GetTile(ground)->fill);
        for (const Scale& scale : scales) {
            for (int step = 0; step <= 20; ++step) {
                const float t = step / 20.0f;
                const engine::Color block = scale.weak * (1 - t) + scale.strong * t;
                EXPECT_GE(enginetest::vision::LeastDeltaE(look.body, block), 40)
                    << Data::ToString(ground) << " ground, " << scale.name << " scale at " << t;
            }
        }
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
