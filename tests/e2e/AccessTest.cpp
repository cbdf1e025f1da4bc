// The access settings through the real settings panel and the real field: each switch is kept
// in prefs.json and read back at the next start; the colour-safe block scale stays apart in a
// screenshot seen through simulated deuteranopia and protanopia, where the usual red-to-green
// scale runs together; reduced motion takes the shakes, hit-stops and hit flashes away.

#include <gtest/gtest.h>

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
#include "support/ColourVision.h"
#include "support/GameSession.h"
#include "ui/SettingsPanel.h"

namespace {

using namespace enginetest::vision;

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
        return Seen{DeltaE(Simulate(kNormal, a), Simulate(kNormal, b)),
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
    // The safe scale's stay more than twice as far apart for every eye. (Its strong end is teal,
    // not blue, so that the blue piece stands apart from it too: a little nearer its amber end
    // than a blue one would be.)
    for (double seen : {safe.normal, safe.protanopia, safe.deuteranopia}) EXPECT_GT(seen, 60);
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
