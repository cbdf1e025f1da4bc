// What lies under a full-view dim is drawn once into the backend's backdrop and copied after:
// the frames come out exactly as drawn item by item, and anything that changes under the dim
// shows at once.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "engine/render/TextLabel.h"
#include "platform/sdl/OffscreenFixture.h"

using namespace engine;

namespace {

class BackdropTest : public platformtest::OffscreenTest {
protected:
    // Wider than 9:16, so the frame has bars beside the view.
    BackdropTest() : OffscreenTest({300, 480}) {}

    void SetUp() override {
        ASSERT_TRUE(backend);
        camera->backgroundColor = Color::FromBytes(20, 30, 40);
        field = MakeObject("field", {-1, -2, 0});
        Shape(field, Color::FromBytes(200, 80, 40), {3, 3}, 0)->SetStyle(Styles::kGlossy);
        label = MakeObject("score", {0, 4, 0})->AddComponent<TextLabel>();
        label->SetText("1234");
        label->height = 1;
        dim = Shape(MakeObject("dim"), Color{0, 0, 0, 0.6f}, {40, 40}, 10);
        card = MakeObject("card", {0, 1, 0});
        Shape(card, Color::FromBytes(60, 70, 120), {6, 8}, 20)->SetStyle(Styles::kGlossy);
    }

    ShapeRenderer* Shape(GameObject* object, Color color, Vector2 size, int order) {
        auto* shape = object->AddComponent<ShapeRenderer>();
        shape->size = size;
        shape->color = color;
        shape->sortingOrder = order;
        return shape;
    }

    std::vector<uint32_t> Pixels() {
        const SDL_Surface* surface = backend->Surface();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            // Red, green and blue: the surface keeps no alpha (its fourth byte is left as
            // whatever a blit wrote there).
            for (int x = 0; x < surface->w; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
        }
        return pixels;
    }

    // This frame drawn item by item (after a few frames, so that every look and text is laid
    // out), then with the backdrop: `frames` more of them.
    void ExpectSameAsDrawnItemByItem(int frames) {
        FrameRenderer& renderer = FrameRenderer::Of(engine);
        renderer.SetBackdrop(false);
        for (int i = 0; i < 3; ++i) DrawFrame();
        EXPECT_EQ(Stats().backdropItems, 0);
        const std::vector<uint32_t> reference = Pixels();
        renderer.SetBackdrop(true);
        for (int i = 0; i < frames; ++i) {
            DrawFrame();
            EXPECT_EQ(Pixels(), reference) << "frame " << i << " with the backdrop";
        }
    }

    GameObject* field = nullptr;
    TextLabel* label = nullptr;
    ShapeRenderer* dim = nullptr;
    GameObject* card = nullptr;
};

TEST_F(BackdropTest, FramesUnderADimComeOutAsDrawnItemByItem) {
    // The first frame draws the field, the second keeps it in the backdrop, the rest copy it.
    ExpectSameAsDrawnItemByItem(4);
    EXPECT_EQ(Stats().backdropItems, 3) << "the field, the score and the dim";
    EXPECT_EQ(Stats().sprites, 1) << "only the card is drawn over the copy";
}

TEST_F(BackdropTest, WhatChangesShowsAtOnce) {
    FrameRenderer& renderer = FrameRenderer::Of(engine);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"field moved",
         [&] {
             field->transform()->SetPosition({1, -2, 0});
         }},
        {"score text",
         [&] {
             label->SetText("99");
         }},
        {"dim darker",
         [&] {
             dim->color = Color{0, 0, 0, 0.8f};
         }},
        {"card moved",
         [&] {
             card->transform()->SetPosition({0, 2, 0});
         }},
        {"dim gone",
         [&] {
             dim->gameObject()->SetActive(false);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        renderer.SetBackdrop(true);
        dim->gameObject()->SetActive(true);
        for (int i = 0; i < 3; ++i) DrawFrame();
        ASSERT_GT(Stats().backdropItems, 0);
        change.make();
        DrawFrame();
        const std::vector<uint32_t> changed = Pixels();
        renderer.SetBackdrop(false);
        for (int i = 0; i < 3; ++i) DrawFrame();
        // Within a level: a look whose colour changed this frame is drawn tinted from a
        // shared texture (see ShapeCache), its exact bake a frame later.
        const std::vector<uint32_t> settled = Pixels();
        int worst = 0;
        for (size_t k = 0; k < settled.size(); ++k) {
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((changed[k] >> shift) & 0xFF);
                const int b = static_cast<int>((settled[k] >> shift) & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
        }
        EXPECT_LE(worst, 1) << "the first frame after the change";
    }
}

TEST_F(BackdropTest, NoBackdropWithoutACoverOrWhilePaintingEveryShape) {
    dim->gameObject()->SetActive(false);
    for (int i = 0; i < 3; ++i) DrawFrame();
    EXPECT_EQ(Stats().backdropItems, 0);
    dim->gameObject()->SetActive(true);
    FrameRenderer::Of(engine).SetShapeCache(false);
    for (int i = 0; i < 3; ++i) DrawFrame();
    EXPECT_EQ(Stats().backdropItems, 0) << "painting is the cache's reference: drawn whole";
}

// The last frame of an overlay's fade out is fainter than a level of alpha: nothing to draw.
TEST_F(BackdropTest, AnOverlayFadedBelowALevelOfAlphaIsNotDrawn) {
    card->SetActive(false);
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "painted");
        FrameRenderer::Of(engine).SetShapeCache(cached);
        dim->gameObject()->SetActive(false);
        DrawFrame();
        const FrameStats without = Stats();
        dim->gameObject()->SetActive(true);
        dim->color = Color{0, 0, 0, 0.001f};
        DrawFrame();
        EXPECT_EQ(Stats().culled, without.culled + 1);
        EXPECT_EQ(Stats().vertices, without.vertices);
        EXPECT_EQ(Stats().sprites, without.sprites);
    }
}

}  // namespace
