/*
 * Draws text labels on the offscreen surface and checks both the pixels and the text cache's
 * counters. A new or changed text is first drawn from the textures created for it, and once it has
 * held still for a frame it is laid out into a composed texture. The expected counts therefore
 * depend on exactly how many frames a test has drawn. A wrapping backend that forwards its calls
 * counts how often text is measured.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TextLabel.h"
#include "platform/sdl/OffscreenFixture.h"

using namespace engine;
using platformtest::OffscreenTest;

namespace {

// The offscreen backend, counting how often text is measured.
class CountingBackend : public RenderBackend {
public:
    // Keeps a reference and owns nothing, so the wrapped backend must outlive this one.
    explicit CountingBackend(RenderBackend& inner) : inner_(inner) {}
    PixelSize DrawableSize() const override { return inner_.DrawableSize(); }
    void BeginFrame(Color clear) override { inner_.BeginFrame(clear); }
    void SetClip(const PixelRect* clip) override { inner_.SetClip(clip); }
    void DrawGeometry(std::span<const Vertex> v, std::span<const uint32_t> i) override {
        inner_.DrawGeometry(v, i);
    }
    void DrawText(const TextDraw& text) override { inner_.DrawText(text); }
    TextSize MeasureText(std::string_view text, float pixelHeight) override {
        // No result is kept here, so asking again for the same text counts again.
        ++measures;
        return inner_.MeasureText(text, pixelHeight);
    }
    void EndFrame() override { inner_.EndFrame(); }
    Color ReadPixel(int x, int y) override { return inner_.ReadPixel(x, y); }
    bool SavePng(const std::filesystem::path& file) override { return inner_.SavePng(file); }
    int measures = 0;

private:
    RenderBackend& inner_;
};

}  // namespace

class TextTest : public OffscreenTest {
protected:
    // Without a position the label sits at the origin, which is pixel (135, 240), the middle of
    // the 270 x 480 surface.
    TextLabel* Label(const std::string& text, Vector3 at = {}) {
        auto* label = MakeObject("label", at)->AddComponent<TextLabel>();
        label->SetText(text);
        return label;
    }
    // Dereferences the backend, so a test asserts that it exists before calling this.
    platform::SdlTextCache& Cache() { return backend->TextCache(); }
};

TEST_F(TextTest, TexturesAreMadeOnceAndLetGoWhenUnused) {
    ASSERT_TRUE(backend);
    TextLabel* label = Label("42");
    DrawFrame();
    EXPECT_EQ(Cache().GetStats().created, 1);
    EXPECT_EQ(Cache().GetStats().composed, 0) << "laid out at its size once it holds still";
    engine.StepFrames(30);
    EXPECT_EQ(Cache().GetStats().created, 1) << "never rebuilt while it stays the same";
    EXPECT_EQ(Cache().GetStats().composed, 1);
    label->SetText("41");
    // The first frame creates the texture for "41"; the second finds the text unchanged and
    // composes it.
    engine.StepFrames(2);
    EXPECT_EQ(Cache().GetStats().created, 2);
    EXPECT_EQ(Cache().GetStats().composed, 2);
    // The same text in another colour and alpha is the same texture, tinted.
    label->color = {1, 0, 0, 0.5f};
    engine.StepFrames(2);
    EXPECT_EQ(Cache().GetStats().created, 2);
    EXPECT_EQ(Cache().GetStats().composed, 2);
    // Red has to exceed green by more than 60. White text has the two equal and would not count.
    int red = 0;
    for (int y = 220; y < 260; ++y) {
        for (int x = 105; x < 165; ++x) red += Pixel(x, y)[0] > Pixel(x, y)[1] + 60;
    }
    EXPECT_GT(red, 20) << "drawn in the new colour";
    // Two created and two composed, one of each for "42" and "41"; the colour change added none.
    EXPECT_EQ(Cache().GetStats().textures, 4);
    label->gameObject()->SetActive(false);
    // An inactive label is not drawn, so its textures go unused until they pass the eviction age.
    engine.StepFrames(platform::SdlTextCache::kEvictAfterFrames + 61);
    EXPECT_EQ(Cache().GetStats().textures, 0);
    EXPECT_EQ(Cache().GetStats().evicted, 4);
}

TEST_F(TextTest, GrowingTextReusesAFewSizes) {
    ASSERT_TRUE(backend);
    TextLabel* label = Label("128");
    for (int i = 0; i <= 40; ++i) {
        // Each of the 41 frames has a new height, so the text never holds still long enough to be
        // composed.
        label->height = 0.8f + 0.2f * static_cast<float>(i) / 40;  // 24 to 30 pixels
        DrawFrame();
    }
    // With 41 heights and at most eight textures, most frames have to draw a texture made for a
    // nearby size.
    EXPECT_LE(Cache().GetStats().created, 8);
    EXPECT_GE(Cache().GetStats().created, 2);
    EXPECT_EQ(Cache().GetStats().composed, 0) << "nothing laid out while it changes every frame";
    engine.StepFrames(2);
    EXPECT_EQ(Cache().GetStats().composed, 1);
}

TEST_F(TextTest, OutlinedTextHasADarkRim) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(255, 255, 255);
    TextLabel* label = Label("8");
    label->height = 2;
    // White letters on a white background: only the rim can count as dark.
    label->color = Color::White();
    label->outline = 0.15f;
    label->outlineColor = {0, 0, 0, 1};
    auto dark = [&] {
        int count = 0;
        // At 30 pixels a unit the digit is about 60 high, rows 210 to 270, so this block leaves
        // some room around it.
        for (int y = 200; y < 280; ++y) {
            for (int x = 100; x < 170; ++x) count += Pixel(x, y)[0] < 60;
        }
        return count;
    };
    DrawFrame();
    const int copied = dark();
    EXPECT_GT(copied, 100);
    EXPECT_EQ(Cache().GetStats().created, 2);  // the letters and their rim
    // The next frame copies both laid together in one texture: the rim is still there.
    DrawFrame();
    EXPECT_EQ(Cache().GetStats().composed, 1);
    // The allowance is a twentieth: 400 dark pixels may become 380 to 420.
    EXPECT_NEAR(dark(), copied, copied / 20);
}

TEST_F(TextTest, MeasuredOncePerTextAndShrunkToFit) {
    ASSERT_TRUE(backend);
    CountingBackend counting(*backend);
    FrameRenderer::Install(engine, counting);
    TextLabel* label = Label("7");
    label->height = 0.5f;
    const float narrow = label->Width();
    EXPECT_GT(narrow, 0.1f);
    EXPECT_LT(narrow, 0.5f);
    label->SetText("1024");
    const float wide = label->Width();
    EXPECT_GT(wide, narrow * 3);
    const int measured = counting.measures;
    // Setting the same string must not drop the known width: neither this, the ten frames nor the
    // next Width() may measure again.
    label->SetText("1024");
    engine.StepFrames(10);
    EXPECT_EQ(label->Width(), wide);
    EXPECT_EQ(counting.measures, measured);
    label->maxWidth = wide / 2;
    // Half the room halves the height, 0.5 to 0.25. Twice the room leaves it at 0.5, since fitting
    // shrinks but never enlarges.
    EXPECT_NEAR(label->FittedHeight(), 0.25f, 1e-4f);
    label->maxWidth = wide * 2;
    EXPECT_FLOAT_EQ(label->FittedHeight(), 0.5f);

    // Two lines come out taller than 2 x 20 because there is space between them, and narrower
    // because the width is that of the longest line, not of the whole phrase.
    const TextSize one = backend->MeasureText("Coming Soon", 20);
    const TextSize two = backend->MeasureText("Coming\nSoon", 20);
    EXPECT_FLOAT_EQ(one.height, 20);
    EXPECT_GT(two.height, 40);
    EXPECT_LT(two.width, one.width);
}

TEST_F(TextTest, AnyStringDraws) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(0, 0, 0);
    LogCapture log;
    // Typed text cut in the middle of a character, whitespace, nothing, several lines.
    Label("caf\xC3", {0, 4, 0});
    Label("   ", {0, 2, 0});
    Label("", {0, 0, 0});
    TextLabel* lines = Label("Unlock At\nlevel 3", {0, -3, 0});
    lines->alignment = TextAlign::Left;
    TextLabel* turned = Label("99", {0, -6, 0});
    turned->transform()->SetRotation(30);
    engine.StepFrames(3);
    // Four units up is row 240 - 4 x 30 = 120, the middle of this block.
    EXPECT_GT(BrightPixels(80, 100, 190, 140), 20) << "the whole characters still show";
    // Left-aligned text starts at its position, so its ink is looked for to the right of x = 135.
    EXPECT_GT(BrightPixels(135, 300, 270, 370), 40);
    EXPECT_GT(BrightPixels(100, 390, 170, 450), 20);
    // The blank and empty labels have no pixel check; what is asked of them is that drawing them
    // logs nothing.
    EXPECT_TRUE(log.Lines().empty());
}
