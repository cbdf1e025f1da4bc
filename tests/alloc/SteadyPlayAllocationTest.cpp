// Steady play allocates nothing per frame, effects included: the real game scene on a busy
// level, the gun firing, blocks hit and destroyed, their bursts, popups and shakes; and the
// drawing's copies and bakes that SDL's software renderer would otherwise make scratch surfaces
// for. Counted at the allocator (malloc, calloc and realloc, SDL's included) by the benchmarks'
// malloc counter, this program's only source that replaces them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../bench/MallocCounter.h"
#include "engine/core/Time.h"
#include "engine/storage/Config.h"
#include "levels/LevelBalance.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "play/PlayController.h"
#include "support/GameSession.h"

namespace {

class SteadyPlayAllocationTest : public enginetest::GameSession {
protected:
    std::optional<int> StartLevel() const override { return 17; }
};

TEST_F(SteadyPlayAllocationTest, AFrameOfPlayWithEffectsAllocatesNothing) {
    data->Damage = data->Rate = LevelBalance::ExpectedUpgradeSteps(16);
    Tap(StartButton());
    // Past the first wave's caption, with every pool and cached text warmed up by the first
    // half minute of play.
    for (int i = 0; i < 60 * 30; ++i) {
        bot.Step();
        Frame();
    }
    ASSERT_EQ(State(), Data::GameState::Game);
    const int killsBefore = PlayController::Instance()->destroyedBlocks;
    const uint64_t before = bench::Mallocs();
    constexpr int kFrames = 60 * 10;
    for (int i = 0; i < kFrames; ++i) Frame();
    const uint64_t allocations = bench::Mallocs() - before;
    EXPECT_GT(PlayController::Instance()->destroyedBlocks, killsBefore) << "no kill to measure";
    EXPECT_EQ(allocations, 0u) << static_cast<double>(allocations) / kFrames << " per frame";
}

}  // namespace

namespace {

// SDL's software renderer on its own, for what it would make anew in every frame: a text
// copied at a size that changes every frame, a scaled copy of a look across the surface's edge,
// rectangles and triangles in one opaque call, and a look baked again into a texture that was
// given back.
TEST(SteadyDrawingAllocationTest, CopiesAtAnotherSizeAndLooksBakedAgainAllocateNothing) {
    std::string error;
    auto backend =
        platform::OffscreenRenderBackend::Create({540, 960}, engine::Config().FontPath(), error);
    ASSERT_TRUE(backend) << error;
    using engine::Vertex;
    const engine::Rgba8 red{220, 40, 40, 255};
    const engine::Rgba8 soft{255, 255, 255, 128};
    // A disc-like look: an opaque square and a soft rim triangle.
    const std::vector<Vertex> look = {{{0, 0}, red},  {{20, 0}, red},  {{20, 20}, red},
                                      {{0, 20}, red}, {{10, 0}, soft}, {{22, 10}, soft}};
    const std::vector<uint32_t> lookIndices = {0, 1, 2, 0, 2, 3, 4, 5, 1};
    // Opaque rectangles and a triangle in one call.
    const std::vector<Vertex> field = {{{100, 100}, red}, {{140, 100}, red}, {{140, 130}, red},
                                       {{100, 130}, red}, {{150, 100}, red}, {{170, 130}, red},
                                       {{160, 140}, red}};
    const std::vector<uint32_t> fieldIndices = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    auto quad = [](float x, float y, float w, float h) {
        const engine::Rgba8 c{255, 255, 255, 200};
        return std::vector<engine::TexturedVertex>{{{x, y}, c, {0, 0}},
                                                   {{x + w, y}, c, {1, 0}},
                                                   {{x + w, y + h}, c, {1, 1}},
                                                   {{x, y + h}, c, {0, 1}}};
    };
    const std::vector<uint32_t> quadIndices = {0, 1, 2, 0, 2, 3};
    const auto acrossTheEdge = quad(-12.5f, 300, 33.3f, 30.1f);
    const auto scaled = quad(200, 300, 33.3f, 30.1f);
    const auto oneToOne = quad(300, 300, 22, 20);
    engine::TextureId kept = backend->BakeTexture({22, 20}, look, lookIndices);
    ASSERT_NE(kept, 0u);
    auto frame = [&](int i) {
        backend->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        const float height = i % 2 == 0 ? 31.0f : 37.0f;
        backend->DrawText({"1234", height, engine::Color::White(), {270, 400}});
        backend->DrawText({"+56", height, {1, 0.8f, 0.2f, 0.6f}, {5, 600}});
        backend->DrawGeometry(field, fieldIndices);
        backend->DrawTextured(kept, acrossTheEdge, quadIndices);
        backend->DrawTextured(kept, scaled, quadIndices);
        // Given back and baked again: the pool's texture, shown before.
        const engine::TextureId again = backend->BakeTexture({22, 20}, look, lookIndices);
        backend->DrawTextured(again, oneToOne, quadIndices);
        backend->ReleaseTexture(again);
        backend->EndFrame();
    };
    for (int i = 0; i < 4; ++i) frame(i);
    const int64_t made = backend->TexturesMade() + backend->TextCache().GetStats().created;
    const uint64_t before = bench::Mallocs();
    for (int i = 0; i < 30; ++i) frame(i);
    EXPECT_EQ(bench::Mallocs() - before, 0u);
    EXPECT_EQ(backend->TexturesMade() + backend->TextCache().GetStats().created, made);
}

}  // namespace
