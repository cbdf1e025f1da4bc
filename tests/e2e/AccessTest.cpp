// The access settings through the real settings panel and the real field: each switch is kept
// in prefs.json and read back at the next start; the colour-safe block scale stays apart in a
// screenshot seen through simulated deuteranopia and protanopia, where the usual red-to-green
// scale runs together; reduced motion takes the shakes, hit-stops and hit flashes away.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Text.h"
#include "game/GameAccess.h"
#include "levels/TiltCamera.h"
#include "play/Block.h"
#include "play/effects/FieldEffects.h"
#include "play/effects/TimeEffects.h"
#include "progress/DataController.h"
#include "spawning/SpawnHelper.h"
#include "support/GameSession.h"
#include "ui/SettingsPanel.h"

namespace {

using Rgb = std::array<double, 3>;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
constexpr double kProtanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                      {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
constexpr double kDeuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                        {0.280085, 0.672501, 0.047413},
                                        {-0.011820, 0.042940, 0.968881}};

Rgb Simulate(const double (*matrix)[3], engine::Color seen) {
    const Rgb in{Linear(seen.r), Linear(seen.g), Linear(seen.b)};
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) sum += matrix[i][j] * in[j];
        out[i] = std::clamp(sum, 0.0, 1.0);
    }
    return out;
}

// CIE76 distance of two linear RGB colours, in CIELAB.
double DeltaE(const Rgb& a, const Rgb& b) {
    auto lab = [](const Rgb& l) {
        const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
        const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
        const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
        auto f = [](double t) {
            return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
        };
        return Rgb{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const Rgb la = lab(a);
    const Rgb lb = lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

class AccessTest : public enginetest::GameSession {
protected:
    void UseScreen() {
        if (backend) return;
        std::string error;
        backend = platform::OffscreenRenderBackend::Create({540, 960}, engine.Settings().FontPath(),
                                                           error);
        ASSERT_TRUE(backend) << error;
        engine::FrameRenderer::Install(engine, *backend, false);
    }
    void Switch(bool AccessSettings::*which, bool on) {
        AccessSettings settings = GameAccess::Current().Settings();
        settings.*which = on;
        GameAccess::Current().Change(settings);
    }
    // The drawn colour of a block's body, off its number, in the last frame.
    engine::Color BodyColour(const Block& block) {
        const engine::Vector3 at = block.transform()->Position() + engine::Vector3(-0.35f, 0.3f, 0);
        const engine::Vector3 view = engine::Camera::Main()->WorldToViewportPoint(at);
        return backend->ReadPixel(static_cast<int>(view.x * 540),
                                  static_cast<int>((1 - view.y) * 960));
    }
};

TEST_F(AccessTest, TheColourSafeScaleStaysApartForRedGreenColourBlindEyes) {
    UseScreen();
    Tap(StartButton());
    ASSERT_TRUE(Until([] { return DataController::max_normalBlock_hp > 0; }, 5));
    Run(1);  // the camera framed for play
    const float full = DataController::max_normalBlock_hp;
    // Two lanes away from the piece, high on the field: the gun leaves them alone.
    Block* strong =
        SpawnHelper::NewBlock(full, Data::BlockType::Normal, {-1.92f, 7, 0}, {-1.92f, 7, 0}, 1000);
    Block* weak =
        SpawnHelper::NewBlock(1, Data::BlockType::Normal, {1.92f, 7, 0}, {1.92f, 7, 0}, 1000);
    ASSERT_TRUE(strong && weak);
    struct Seen {
        double normal, protanopia, deuteranopia;
    };
    auto look = [&](bool safe) {
        Switch(&AccessSettings::safeColours, safe);
        strong->UpdateColor();
        weak->UpdateColor();
        Frame();
        engine::FrameRenderer::Of(engine).DrawFrame();
        if (!shots.empty())
            backend->SavePng(shots / (safe ? "blocks-safe.png" : "blocks-usual.png"));
        const engine::Color a = BodyColour(*strong);
        const engine::Color b = BodyColour(*weak);
        constexpr double kSame[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        return Seen{DeltaE(Simulate(kSame, a), Simulate(kSame, b)),
                    DeltaE(Simulate(kProtanopia, a), Simulate(kProtanopia, b)),
                    DeltaE(Simulate(kDeuteranopia, a), Simulate(kDeuteranopia, b))};
    };
    const Seen usual = look(false);
    const Seen safe = look(true);
    std::printf("usual scale: delta E %.0f, protanopia %.0f, deuteranopia %.0f\n", usual.normal,
                usual.protanopia, usual.deuteranopia);
    std::printf("safe scale:  delta E %.0f, protanopia %.0f, deuteranopia %.0f\n", safe.normal,
                safe.protanopia, safe.deuteranopia);
    // The usual scale's ends run together for a deuteranope: the reason for the setting.
    EXPECT_LT(usual.deuteranopia, 40);
    for (double seen : {safe.normal, safe.protanopia, safe.deuteranopia}) EXPECT_GT(seen, 80);
}

TEST_F(AccessTest, TheSwitchesAreKeptInPrefsAndReducedMotionStillsTheField) {
    SettingsPanel* panel = engine.Scenes().FindFirstObjectOfType<SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Open();
    Run(0.3);
    for (const char* name : {"SAFE COLOURS Toggle", "REDUCED MOTION Toggle", "LARGE TEXT Toggle"}) {
        Tap(panel->Holder->transform()->Find(std::string("Card/") + name));
    }
    EXPECT_EQ(panel->safeColours.text->text, "ON");
    const AccessSettings kept =
        AccessSettings::Read(engine::Prefs(engine.Settings().DataDir() / engine::Prefs::kFileName));
    EXPECT_TRUE(kept.safeColours && kept.reducedMotion && kept.largeText);
    EXPECT_FLOAT_EQ(engine::Text::sizeStep, AccessSettings::kLargeTextScale);
    EXPECT_FLOAT_EQ(engine::TextLabel::sizeStep, AccessSettings::kLargeTextScale);
    panel->Close();

    // In play: no hit-stop, no slow-down, no shake, no hit flash.
    Tap(StartButton());
    Run(1.5);
    FieldEffects* effects = FieldEffects::Current();
    ASSERT_NE(effects, nullptr);
    effects->time->HitStop(0.5);
    effects->time->SlowDown(0.2f, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Block* block =
        SpawnHelper::NewBlock(50, Data::BlockType::Normal, {1.92f, 7, 0}, {1.92f, 7, 0}, 1000);
    ASSERT_NE(block, nullptr);
    effects->OnHit(*block->gameObject(), false, block->transform()->Position());
    Frame();
    EXPECT_EQ(block->gameObject()->GetComponent<engine::Animator>()->Pose().flash, 0);
    Switch(&AccessSettings::largeText, false);
    EXPECT_FLOAT_EQ(engine::Text::sizeStep, 1);
}

}  // namespace
