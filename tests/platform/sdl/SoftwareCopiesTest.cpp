// The software renderer's copies made without SDL's scratch surfaces look as SDL's own: texts
// copied at another size through the stretch come out pixel for pixel as SDL copies them, and
// the pool lends textures by size and use.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Config.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "platform/sdl/SdlTexturePool.h"

namespace {

using platform::OffscreenRenderBackend;
using platform::SdlTexturePool;

std::unique_ptr<OffscreenRenderBackend> Backend() {
    std::string error;
    auto backend = OffscreenRenderBackend::Create({270, 240}, engine::Config().FontPath(), error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

std::vector<uint32_t> Pixels(const OffscreenRenderBackend& backend) {
    const SDL_Surface* surface = backend.Surface();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
}

TEST(SoftwareCopiesTest, TextAtAnotherSizeLooksAsSdlCopiesIt) {
    struct Case {
        const char* name;
        engine::TextDraw text;
    };
    const engine::Color gold{1.0f, 0.8f, 0.2f, 1};
    const std::vector<Case> cases = {
        {"white", {"1234", 37.3f, engine::Color::White(), {135, 120}}},
        {"tinted and faded", {"+56", 21.7f, {gold.r, gold.g, gold.b, 0.6f}, {100, 60}}},
        {"with a rim", {"789", 44.1f, engine::Color::White(), {135, 150}, {}, 0, 3}},
        {"across the left edge", {"WAVE 3", 30.9f, gold, {10, 100}}},
        {"across the bottom", {"42", 52.5f, engine::Color::White(), {200, 235}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ours = Backend();
        auto sdls = Backend();
        ASSERT_TRUE(ours && sdls);
        // Without the stretch the copy is SDL's own.
        sdls->TextCache().UseSoftware(nullptr, nullptr);
        for (OffscreenRenderBackend* backend : {ours.get(), sdls.get()}) {
            // Drawn once: a text not yet held still is copied at its size, not composed.
            backend->BeginFrame({0.1f, 0.2f, 0.3f, 1});
            backend->DrawText(c.text);
            backend->EndFrame();
        }
        const std::vector<uint32_t> a = Pixels(*ours);
        const std::vector<uint32_t> b = Pixels(*sdls);
        int differing = 0;
        int lit = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            differing += a[i] != b[i];
            lit += a[i] != a[0];
        }
        EXPECT_GT(lit, 50) << "the text should show";
        EXPECT_EQ(differing, 0);
    }
}

TEST(SoftwareCopiesTest, ThePoolLendsByStepAndUse) {
    for (const auto& [side, step] : std::vector<std::pair<int, int>>{{1, 4},
                                                                     {4, 4},
                                                                     {5, 8},
                                                                     {16, 16},
                                                                     {17, 20},
                                                                     {21, 24},
                                                                     {25, 28},
                                                                     {29, 32},
                                                                     {33, 40},
                                                                     {100, 112},
                                                                     {1000, 1024},
                                                                     {1025, 1280}}) {
        EXPECT_EQ(SdlTexturePool::Step(side), step) << side;
    }
    auto backend = Backend();
    ASSERT_TRUE(backend);
    SdlTexturePool pool(backend->Renderer());
    const SdlTexturePool::Lent first = pool.Take(30, 10, SDL_TEXTUREACCESS_STREAMING);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.width, 32);
    EXPECT_EQ(first.height, 12);
    pool.Give(first);
    // The same step and use takes it back; another use or size gets a texture of its own.
    const SdlTexturePool::Lent again = pool.Take(29, 11, SDL_TEXTUREACCESS_STREAMING);
    EXPECT_EQ(again.texture, first.texture);
    const SdlTexturePool::Lent scaled = pool.Take(29, 11, SDL_TEXTUREACCESS_STREAMING, 1);
    const SdlTexturePool::Lent larger = pool.Take(40, 11, SDL_TEXTUREACCESS_STREAMING);
    EXPECT_NE(scaled.texture, first.texture);
    EXPECT_NE(larger.texture, first.texture);
    EXPECT_EQ(pool.Made(), 3);
    for (const auto& lent : {again, scaled, larger}) pool.Give(lent);
    EXPECT_EQ(pool.IdlePixels(), 32 * 12 * 2 + 40 * 12);
    // Beyond the idle pixels kept, what is given back goes.
    const SdlTexturePool::Lent huge = pool.Take(2048, 2048, SDL_TEXTUREACCESS_STREAMING);
    ASSERT_NE(huge.texture, nullptr);
    pool.Give(huge);
    EXPECT_EQ(pool.IdlePixels(), 32 * 12 * 2 + 40 * 12);
}

}  // namespace
