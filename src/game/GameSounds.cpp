/*
 * Turns moments of the game into calls on the audio service, choosing sound, volume, pitch and
 * group. The field's calls mostly need no memory; the coin streak, the count-up ticks and the
 * answers to a press keep theirs in the one service object, reached through Current. The
 * constructor applies the stored settings before it subscribes to clicks, keys and window events,
 * whose handlers then work on that same object.
 */
#include "game/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/input/ClickEvent.h"
#include "engine/input/FocusEvent.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/MinimizeEvent.h"
#include "engine/storage/Config.h"
#include "levels/LevelController.h"
#include "play/Block_Boss.h"

using engine::SoundGroup;
using engine::SoundId;

namespace {

// How an answer to a press ranks against the others of the same frame.
constexpr int kClickRank = 1;
constexpr int kToastRank = 2;
constexpr int kRefusalRank = 3;
// Ticks of a count-up closer than this come one after the other, each a little higher.
constexpr double kTickGap = 0.06;
// A tick that comes sooner than this after the last one climbs a step; after a longer gap the
// pitch starts over. Ticks under kTickGap make no sound at all.
constexpr double kTickStreakGap = 0.15;

// Gives a pitch factor: 12 semitones double it to 2, 0 leaves it at 1 and -12 halves it.
float Semitones(float semitones) {
    return std::exp2(semitones / 12.0f);
}

void Field(SoundId sound, float volume, float pitch = 1, bool vary = true) {
    engine::AudioService::Current().Play(sound, {volume, pitch, SoundGroup::Field, vary});
}

void Interface(SoundId sound, float volume, float pitch = 1, bool vary = true) {
    engine::AudioService::Current().Play(sound, {volume, pitch, SoundGroup::Interface, vary});
}

}  // namespace

// prefs_ has to stay declared before settings_ in the class: members are built in that order, and
// settings_ is read from prefs_.
GameSounds::GameSounds(engine::Engine& engine)
    : engine_(engine),
      prefs_(engine.Settings().DataDir() / engine::Prefs::kFileName),
      settings_(engine::AudioSettings::Read(prefs_)) {
    settings_.ApplyTo(engine::AudioService::Current());
    engine::EventBus& events = engine_.Events();
    events.Subscribe<engine::ClickEvent>(this, [this](engine::ClickEvent&) { OnClick(); });
    events.Subscribe<engine::KeyEvent>(this, [this](engine::KeyEvent& e) {
        if (e.down && e.key == "M") ToggleMute();
    });
    events.Subscribe<engine::FocusEvent>(this, [this](engine::FocusEvent& e) {
        hasFocus_ = e.hasFocus;
        OnWindow();
    });
    events.Subscribe<engine::MinimizeEvent>(this, [this](engine::MinimizeEvent& e) {
        minimized_ = e.minimized;
        OnWindow();
    });
}

GameSounds& GameSounds::Current() {
    return engine::Engine::Current().Service<GameSounds>();
}

void GameSounds::Shot(bool fireball) {
    if (fireball) {
        Field(Sound::FireballShot, 0.85f);
    } else {
        Field(Sound::Shot, 0.75f);
    }
}

void GameSounds::BlockHit(const Block& block) {
    if (dynamic_cast<const Block_Boss*>(&block) != nullptr) {
        Field(Sound::BossHit, 0.9f);
    } else {
        Field(Sound::Hit, 0.8f);
    }
}

void GameSounds::BlockDestroyed(const Block& block) {
    if (dynamic_cast<const Block_Boss*>(&block) != nullptr) {
        Field(Sound::BossDeath, 1.0f);
        return;
    }
    // From three semitones up for a one-point block, down about one per doubling.
    const float size = std::log2(static_cast<float>(std::max(1, block.FullHP())));
    // A 32-point block has size 5, so it plays at 3 - 6 = -3 semitones and volume 0.9. At 1024
    // points, size 10, the pitch is at its floor of -9 and the volume reaches 1.0. The max with 1
    // above keeps zero or negative points out of the logarithm.
    const float semitones = std::clamp(3.0f - 1.2f * size, -9.0f, 3.0f);
    const float volume = std::clamp(0.8f + 0.02f * size, 0.8f, 1.0f);
    Field(Sound::BlockDestroyed, volume, Semitones(semitones));
}

void GameSounds::BombBlast() {
    Field(Sound::BombBlast, 1.0f);
}

void GameSounds::BlockSplit() {
    Field(Sound::BlockSplit, 0.9f);
}

void GameSounds::BlockDrift() {
    Field(Sound::BlockDrift, 0.6f);
}

void GameSounds::ShieldHit() {
    Field(Sound::ShieldHit, 0.6f);
}

void GameSounds::ShieldBroken() {
    Field(Sound::ShieldBroken, 0.9f);
}

void GameSounds::BoxHit() {
    // The same sound as a block's hit, raised by a factor of about 1.33, which sets the two apart.
    Field(Sound::Hit, 0.7f, Semitones(5));
}

void GameSounds::BoxOpened() {
    Field(Sound::PowerUpOpened, 1.0f);
}

void GameSounds::PowerUpEnded() {
    Field(Sound::PowerUpEnded, 0.9f);
}

void GameSounds::Slide() {
    Field(Sound::Slide, 0.6f);
}

void GameSounds::Pickup(Data::RewardType type) {
    switch (type) {
        case Data::RewardType::Coins: {
            GameSounds& self = Current();
            const double now = engine::Time::GameTime();
            // lastCoin_ starts far in the past, so the first coin opens at step 0. Each further
            // coin inside the gap adds a semitone up to step 12, an octave, where the pitch stays
            // until a longer gap resets it.
            const bool streak = now - self.lastCoin_ < coinStreakGap;
            self.coinStreak_ = streak ? std::min(self.coinStreak_ + 1, coinStreakTop) : 0;
            self.lastCoin_ = now;
            Field(Sound::Coin, 0.8f, Semitones(static_cast<float>(self.coinStreak_)), false);
            return;
        }
        case Data::RewardType::Gems:
            Field(Sound::Gem, 1.0f);
            return;
        case Data::RewardType::Heart:
            Field(Sound::Heart, 1.0f);
            return;
    }
}

void GameSounds::WaveCaption() {
    Field(Sound::WaveCaption, 0.9f);
}

void GameSounds::BonusStage() {
    Field(Sound::BonusStage, 1.0f);
}

void GameSounds::GameStateChanged(Data::GameState state) {
    engine::AudioService& audio = engine::AudioService::Current();
    switch (state) {
        case Data::GameState::Idle:
            audio.PlayMusic(Sound::MenuMusic);
            // The next level's loop renders while the menu shows, so it starts with the level.
            audio.PrepareMusic(PlayLoop());
            return;
        case Data::GameState::Game:
            audio.PlayMusic(PlayLoop());
            return;
        case Data::GameState::Result:
            // The sting says how it went; then the menu's music, soft, keeps the card company
            // until OK brings it up to full with the menu.
            audio.StopMusic();
            Interface(LevelController::Instance()->Result() == Data::ResultType::Win ? Sound::Win
                                                                                     : Sound::Lose,
                      1.0f);
            audio.PlayMusic(Sound::MenuMusic, kResultBedLevel, kResultBedAfter);
            return;
        // Any other state leaves the music as it is.
        default:
            return;
    }
}

// Without a level controller the loop of ground 0 is used.
engine::SoundId GameSounds::PlayLoop() {
    const LevelController* level = LevelController::Instance();
    return Sound::PlayMusicOf(level ? static_cast<int>(level->CurrentGround()) : 0);
}

void GameSounds::TutorialStarted() {
    engine::AudioService::Current().PlayMusic(Sound::MenuMusic);
}

void GameSounds::Paused(bool paused) {
    engine::AudioService::Current().SetFieldPaused(paused);
}

void GameSounds::Toast() {
    Current().Answer(Sound::Toast, kToastRank, 0.7f);
}

void GameSounds::Locked() {
    Current().Answer(Sound::Locked, kRefusalRank, 1.0f);
}

void GameSounds::Unaffordable() {
    Current().Answer(Sound::Unaffordable, kRefusalRank, 1.0f);
}

void GameSounds::CountTick() {
    GameSounds& self = Current();
    const double now = engine::Time::RealTime();
    const double since = now - self.lastTick_;
    // A dropped tick leaves lastTick_ alone, so the gap is measured from the last tick heard.
    // Called every frame at 60 frames a second, this sounds on about every fourth call (0.067 s),
    // which is still within the streak gap. The climb stops at step 8, which is 6 semitones up.
    if (since < kTickGap) return;
    self.tickStreak_ = since < kTickStreakGap ? std::min(self.tickStreak_ + 1, 8) : 0;
    self.lastTick_ = now;
    Interface(Sound::CountTick, 0.6f, Semitones(0.75f * static_cast<float>(self.tickStreak_)),
              false);
}

void GameSounds::Answer(SoundId sound, int rank, float volume) {
    const int64_t frame = engine::Time::FrameCount();
    // Within one frame a later answer sounds only if it outranks the last: after Locked (3), a
    // toast (2), a click (1) or a second Locked stays silent. Nothing already started is stopped
    // here, so an answer has to come before the click to replace it.
    if (frame == answeredFrame_ && rank <= answeredRank_) return;
    answeredFrame_ = frame;
    answeredRank_ = rank;
    Interface(sound, volume);
}

void GameSounds::OnClick() {
    Answer(Sound::Button, kClickRank, 0.8f);
}

void GameSounds::ChangeSettings(const engine::AudioSettings& settings) {
    settings_ = settings;
    settings_.ApplyTo(engine::AudioService::Current());
    settings_.Write(prefs_);
    prefs_.Flush();
}

// The mute goes to the audio service alone; settings_ and the stored preferences stay as they
// were.
void GameSounds::ToggleMute() {
    engine::AudioService& audio = engine::AudioService::Current();
    audio.SetMuted(!audio.Muted());
}

bool GameSounds::Muted() const {
    return engine::AudioService::Current().Muted();
}

void GameSounds::OnWindow() {
    // Both flags count: a window that regains focus while still minimized remains away.
    engine::AudioService::Current().SetAway(!hasFocus_ || minimized_);
}
