// The game's sound through the real scenes and the headless recorder: the sounds a whole level
// asks for, in order; the loudest moment of play mixed as the device would play it; the settings
// panel and its restart; the M key, the pause and a lost focus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/bots/GreedyBot.h"
#include "content/Sounds.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Loudness.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetRaycaster.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "platform/null/RecordingAudioBackend.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/Shooter.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "ui/MainPanel.h"
#include "ui/PlayPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarObject.h"
#include "ui/UIManager.h"

namespace {

using State = Data::GameState;
using Kind = platform::RecordingAudioBackend::Kind;

class SoundTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine.reset();
        scenes::SetStartLevelOverride(std::nullopt);
        engine::SaveStore::ForgetAll();
    }

    // The game scene on level `number`, at its menu, recording what it plays.
    void Launch(int number = 1) {
        engine.reset();
        engine::SaveStore::ForgetAll();
        // These two flags are static and outlive the engine, so a relaunch has to put them back by
        // hand.
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        recorder.Clear();
        engine = std::make_unique<engine::Engine>(enginetest::TestSettings(folder.Path()));
        // Installed before the scene loads, so that the menu's first music call is already in the
        // recording when Launch returns.
        engine::AudioService::Current().Install(&recorder);
        GameSounds::Current();
        // Tests count levels from 1 and the override counts from 0: Launch(40) sets 39.
        scenes::SetStartLevelOverride(number - 1);
        scenes::RegisterBuildList(engine->Scenes());
        engine->Scenes().LoadScene(1);
        ASSERT_TRUE(
            Until([] { return Game_Manager::Instance()->CurrentGameState() == State::Idle; }, 10));
        // Past the toolbar's slide-in.
        Run(0.6);
    }

    // Time here is counted in frames, 60 to the second, so 2 seconds are 120 steps however fast
    // the machine is. The condition is tested before each step and once more after the last: one
    // that already holds costs no frame, and one met by the final frame still counts.
    bool Until(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (condition()) return true;
            if (playing) bot.Step();
            engine->StepFrames(1);
        }
        return condition();
    }
    // The condition never holds, so the full time passes; the bot keeps playing during it if the
    // playing flag is set.
    void Run(double seconds) {
        Until([] { return false; }, seconds);
    }

    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vector2 centre =
            button->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
        // The raycast must land on this very button, otherwise the tap would go to whatever lies
        // over it. The assertion leaves Tap before any input is sent.
        ASSERT_EQ(engine::WidgetRaycaster::Raycast(centre).button, button)
            << button->gameObject()->name << " is covered or off screen";
        // Press and release get a frame each, so the game sees them as separate events. A tap
        // therefore moves the game on by two frames.
        engine::Input::Current().PointerDown(1, centre);
        engine->StepFrames(1);
        engine::Input::Current().PointerUp(1, centre);
        engine->StepFrames(1);
    }
    void Key(const char* key) {
        engine::Input::Current().KeyDown(key);
        engine->StepFrames(1);
        engine::Input::Current().KeyUp(key);
        engine->StepFrames(1);
    }

    UIRef& Ui() { return *UIManager::Instance()->uIRef.Get(); }
    engine::Button* StartButton() {
        for (const auto& option : Ui().MainToolbar->options) {
            if (auto* main = dynamic_cast<MainPanel*>(option.Panel.Get()))
                return main->Holder->gameObject()->GetComponentInChildren<engine::Button>();
        }
        return nullptr;
    }
    SettingsPanel* Settings() { return engine->Scenes().FindFirstObjectOfType<SettingsPanel>(); }
    // The gear under that widget (the resources bar, the pause cover's card).
    engine::Button* GearIn(engine::Transform* parent) {
        engine::Transform* gear = parent->Find("Settings");
        return gear != nullptr ? gear->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    engine::Button* ButtonAt(const char* path) {
        engine::Transform* node = Settings()->Holder->transform()->Find(path);
        return node != nullptr ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    std::optional<engine::SoundId> MusicStartedLast() const {
        std::optional<engine::SoundId> last;
        for (const auto& call : recorder.Calls()) {
            if (call.kind == Kind::Play && call.loop) last = call.sound;
        }
        return last;
    }

    engine::testing::TempFolder folder;
    platform::RecordingAudioBackend recorder{1 << 17};
    // Declared after the folder and the recorder, so it is destroyed before them and never
    // outlives the backend it plays to.
    std::unique_ptr<engine::Engine> engine;
    GreedyBot bot;
    bool playing = false;
};

// `wanted` appears in `played` in this order, other sounds between them allowed.
bool InOrder(const std::vector<engine::SoundId>& played,
             const std::vector<engine::SoundId>& wanted) {
    auto at = played.begin();
    for (engine::SoundId sound : wanted) {
        at = std::find(at, played.end(), sound);
        if (at == played.end()) return false;
        ++at;
    }
    return true;
}

TEST_F(SoundTest, AWholeLevelAsksForItsSoundsInOrder) {
    Launch(1);
    EXPECT_EQ(MusicStartedLast(), Sound::MenuMusic);
    Tap(StartButton());
    EXPECT_EQ(MusicStartedLast(), Sound::PlayMusic);
    playing = true;
    ASSERT_TRUE(
        Until([] { return Game_Manager::Instance()->CurrentGameState() == State::Result; }, 300));
    playing = false;
    ASSERT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
    Run(2);

    const std::vector<engine::SoundId> played = recorder.Effects();
    EXPECT_TRUE(
        InOrder(played, {Sound::Button, Sound::WaveCaption, Sound::Slide, Sound::Shot, Sound::Hit,
                         Sound::BlockDestroyed, Sound::BonusStage, Sound::Coin, Sound::Win}));
    // Every destroyed block was heard, and no block's sound came after the level's end.
    const auto destroyed = std::count(played.begin(), played.end(), Sound::BlockDestroyed);
    EXPECT_EQ(destroyed, PlayController::Instance()->destroyedBlocks);
    const auto bonus = std::find(played.begin(), played.end(), Sound::BonusStage);
    EXPECT_EQ(std::count(bonus, played.end(), Sound::BlockDestroyed), 0);
    EXPECT_EQ(std::count(played.begin(), bonus, Sound::Coin), 0);
    // The bonus stage's coins, taken at its pace, climb: some ring above the first one's pitch.
    float highestCoin = 0;
    for (const auto& call : recorder.Calls()) {
        if (call.sound == Sound::Coin) highestCoin = std::max(highestCoin, call.pitch);
    }
    EXPECT_GT(highestCoin, 1.1f) << "the coin streak never climbed";
    EXPECT_EQ(played.back(), Sound::Win);
    // The play's music faded out for the result.
    EXPECT_FALSE(engine::AudioService::Current().AudibleMusic());
    // After the sting, a soft bed of the menu's music stays under the card until OK.
    Run(1.5);
    EXPECT_EQ(engine::AudioService::Current().AudibleMusic(), Sound::MenuMusic);
    float bed = 0;
    for (const auto& call : recorder.Calls()) {
        if (call.channel < engine::AudioService::kMusicChannels && call.kind != Kind::Stop)
            bed = call.volume;
    }
    EXPECT_NEAR(bed, GameSounds::kResultBedLevel * engine::AudioService::Current().MusicVolume(),
                0.02f);
    EXPECT_EQ(recorder.Dropped(), 0);
}

TEST_F(SoundTest, CoinsInAStreakClimbASemitoneEachToAnOctaveAndStartOverAfterAGap) {
    Launch(1);
    recorder.Clear();
    std::vector<float> pitches;
    auto coin = [&] {
        GameSounds::Pickup(Data::RewardType::Coins);
        pitches.push_back(recorder.Calls().back().pitch);
    };
    // At the bonus stage's pace, a row every 0.65 s; then a row missed.
    for (int i = 0; i < 15; ++i) {
        coin();
        Run(0.65);
    }
    Run(0.65);
    coin();
    for (int i = 0; i < 15; ++i) {
        EXPECT_NEAR(std::log2(pitches[i]) * 12, std::min(i, GameSounds::coinStreakTop), 1e-3)
            << "coin " << i;
    }
    EXPECT_FLOAT_EQ(pitches.back(), 1.0f);
}

TEST_F(SoundTest, TheBusiestMomentOfPlayStaysBelowFullScale) {
    // A late level with a full field, the gun upgraded and shooting double, for 40 seconds of
    // shots, hits, kills and blasts over the music.
    Launch(40);
    Tap(StartButton());
    Shooter* gun = PlayController::Instance()->m_Player->shooter.Get();
    ASSERT_NE(gun, nullptr);
    // Once the framing has switched the gun on with the upgrades' values.
    ASSERT_TRUE(Until([&] { return gun->allowAbility; }, 5));
    gun->MultiPointShoot = true;
    gun->fireRate = 8;
    gun->damage = 40;
    const int64_t from = engine::Time::FrameCount();
    playing = true;
    Until([] { return Game_Manager::Instance()->CurrentGameState() == State::Result; }, 40);
    playing = false;
    const double seconds = static_cast<double>(engine::Time::FrameCount() - from) / 60.0;
    ASSERT_GT(recorder.Effects().size(), 80u);

    const std::vector<float> mix = recorder.Mix(from, seconds);
    float peak = 0;
    double sum = 0;
    for (float sample : mix) {
        peak = std::max(peak, std::fabs(sample));
        sum += sample * sample;
    }
    const double rms = std::sqrt(sum / static_cast<double>(mix.size()));
    std::printf("%zu effects in %.1f s: mix peak %.3f, rms %.3f\n", recorder.Effects().size(),
                seconds, peak, rms);
    EXPECT_LT(peak, engine::AudioService::kCeiling);
    // Loud and busy, not quietened into nothing.
    EXPECT_GT(peak, 0.5f);
    EXPECT_GT(rms, 0.04);
}

TEST_F(SoundTest, TheSettingsPanelTurnsSoundAndMusicOffAndTheChoiceSurvivesARestart) {
    Launch(1);
    engine::AudioService& audio = engine::AudioService::Current();
    ASSERT_TRUE(audio.EffectsOn() && audio.MusicOn());
    Tap(GearIn(Ui().commonUI->resourcesBar->transform()));
    ASSERT_TRUE(Settings()->IsOpen());
    Tap(ButtonAt("Card/SOUND Toggle"));
    EXPECT_FALSE(audio.EffectsOn());
    Tap(ButtonAt("Card/MUSIC Toggle"));
    // The volume is changed while the effects are switched off, which shows that the switch and
    // the level are kept apart: the sound stays off and the volume still ends at 0.8.
    Tap(ButtonAt("Card/SOUND Down"));
    Tap(ButtonAt("Card/SOUND Down"));
    EXPECT_FALSE(audio.MusicOn());
    EXPECT_NEAR(audio.EffectsVolume(), 0.8f, 1e-5);
    // Music that is switched off fades instead of stopping dead, so the check waits out the
    // crossfade with a small margin.
    Run(engine::AudioService::kCrossfadeSeconds + 0.1);
    EXPECT_FALSE(audio.AudibleMusic());
    Tap(ButtonAt("Card/Done"));
    EXPECT_FALSE(Settings()->IsOpen());

    // A later launch starts silent, and the panel shows why.
    Launch(1);
    // Fetched anew, because the earlier reference was taken before the first engine was destroyed.
    engine::AudioService& again = engine::AudioService::Current();
    EXPECT_FALSE(again.EffectsOn());
    EXPECT_FALSE(again.MusicOn());
    EXPECT_NEAR(again.EffectsVolume(), 0.8f, 1e-5);
    EXPECT_FALSE(again.AudibleMusic());
    Tap(StartButton());
    // Launch cleared the recorder, so an empty list means that not even the START button's click
    // reached the backend.
    EXPECT_TRUE(recorder.Effects().empty());
    // Reads the preferences file itself, apart from the running service. The default of -1 tells a
    // key that was never written from a stored 0.
    const engine::Prefs prefs(folder.Path() / engine::Prefs::kFileName);
    EXPECT_EQ(prefs.GetInt(engine::AudioSettings::kEffectsOnKey, -1), 0);
    EXPECT_EQ(prefs.GetInt(engine::AudioSettings::kMusicOnKey, -1), 0);
}

TEST_F(SoundTest, ThePauseCoverOpensTheSettingsAndHoldsTheField) {
    Launch(1);
    Tap(StartButton());
    Run(3);
    Key("P");
    engine::AudioService& audio = engine::AudioService::Current();
    EXPECT_TRUE(audio.FieldPaused());
    // The field is silent under the cover; the cover's own buttons are heard.
    recorder.Clear();
    Tap(GearIn(Ui().playPanel->PauseCover->transform()->Find("Card/SettingsSlot")));
    ASSERT_TRUE(Settings()->IsOpen());
    Tap(ButtonAt("Card/MUSIC Up"));
    Run(1);
    for (engine::SoundId sound : recorder.Effects()) EXPECT_EQ(sound, Sound::Button);
    EXPECT_EQ(recorder.Effects().size(), 2u);
    // Escape closes the settings and leaves the game paused under its cover.
    Key("Escape");
    EXPECT_FALSE(Settings()->IsOpen());
    EXPECT_TRUE(audio.FieldPaused());
    EXPECT_TRUE(Ui().playPanel->IsPaused());
    Key("Escape");
    EXPECT_FALSE(audio.FieldPaused());
}

TEST_F(SoundTest, MMutesAndUnmutesAndALostFocusHoldsTheMusic) {
    Launch(1);
    engine::AudioService& audio = engine::AudioService::Current();
    Key("M");
    EXPECT_TRUE(audio.Muted());
    recorder.Clear();
    Tap(StartButton());
    EXPECT_TRUE(recorder.Effects().empty());
    Key("M");
    EXPECT_FALSE(audio.Muted());

    // Cleared so that the pauses counted below can only come from losing the focus.
    recorder.Clear();
    engine::Input::Current().FocusLost();
    engine->StepFrames(1);
    EXPECT_TRUE(audio.Away());
    // Both music channels (the crossfade from the menu's loop still runs) hold.
    int held = 0;
    // Channels 0 and 1 carry the music, and each comparison adds 1 or 0. Little time may pass
    // between START and this point: the count of two relies on the crossfade still running.
    for (const auto& call : recorder.Calls()) held += call.kind == Kind::Pause && call.channel < 2;
    EXPECT_EQ(held, 2);
    engine::Input::Current().FocusGained();
    engine->StepFrames(1);
    EXPECT_FALSE(audio.Away());
    // Minimizing has to hold the sound by itself, so it is tried only after the focus is back and
    // Away is false again.
    engine::Input::Current().Minimized();
    engine->StepFrames(1);
    EXPECT_TRUE(audio.Away());
    engine::Input::Current().Restored();
    engine->StepFrames(1);
    EXPECT_FALSE(audio.Away());
}

TEST_F(SoundTest, ALockedOptionAnswersWithItsOwnSoundNotAClick) {
    Launch(1);
    recorder.Clear();
    // The power-ups option is locked until level 3.
    Toolbar* bar = Ui().MainToolbar.Get();
    engine::Button* locked = bar->toolbarObjs[3]->_button.Get();
    Tap(locked);
    EXPECT_EQ(recorder.Effects(), std::vector<engine::SoundId>{Sound::Locked});
}

}  // namespace

// The mix as a player hears it, measured as streaming services do (BS.1770): the menu and a
// whole played level, result card included, each near -16 LUFS integrated with the true peak
// at -1 dBFS or under; and a level of another group, which plays its own colour of the loop.
TEST_F(SoundTest, TheMenuAndAPlayedLevelSitNearTheTargetLoudness) {
    struct Stretch {
        const char* name;
        double lufs;
        double truePeak;
    };
    std::vector<Stretch> measured;
    Launch(3);
    int64_t from = engine::Time::FrameCount();
    Run(20);
    std::vector<float> mix = recorder.Mix(from, 20);
    measured.push_back({"menu", engine::Loudness::IntegratedLufs(mix, engine::kAudioRate),
                        engine::Loudness::TruePeakDb(mix)});

    from = engine::Time::FrameCount();
    Tap(StartButton());
    playing = true;
    ASSERT_TRUE(
        Until([] { return Game_Manager::Instance()->CurrentGameState() == State::Result; }, 300));
    playing = false;
    Run(4);
    const double seconds = static_cast<double>(engine::Time::FrameCount() - from) / 60.0;
    mix = recorder.Mix(from, seconds);
    measured.push_back({"level 3", engine::Loudness::IntegratedLufs(mix, engine::kAudioRate),
                        engine::Loudness::TruePeakDb(mix)});

    // Level 26, on the blue ground: its loop is rendered on demand, while the menu shows.
    Launch(26);
    ASSERT_EQ(LevelController::Instance()->CurrentGround(), Data::TileMapColor::Blue);
    from = engine::Time::FrameCount();
    Tap(StartButton());
    EXPECT_EQ(MusicStartedLast(), Sound::PlayMusicBlue);
    playing = true;
    ASSERT_TRUE(
        Until([] { return Game_Manager::Instance()->CurrentGameState() == State::Result; }, 300));
    playing = false;
    Run(4);
    mix = recorder.Mix(from, static_cast<double>(engine::Time::FrameCount() - from) / 60.0);
    measured.push_back({"level 26", engine::Loudness::IntegratedLufs(mix, engine::kAudioRate),
                        engine::Loudness::TruePeakDb(mix)});
    for (const Stretch& stretch : measured) {
        std::printf("%s: %.1f LUFS, true peak %.1f dBFS\n", stretch.name, stretch.lufs,
                    stretch.truePeak);
        EXPECT_NEAR(stretch.lufs, GameSounds::kTargetLufs, 2) << stretch.name;
        EXPECT_LE(stretch.truePeak, -1) << stretch.name;
    }
}
