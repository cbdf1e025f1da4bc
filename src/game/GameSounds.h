#pragma once
// Which sound each moment of the game makes, in one place: the field, the HUD and the interface
// call one of these where the moment happens, and this says how loud, at what pitch and in which
// group (the field's sounds pause with the game). It also owns the player's sound settings (read
// from prefs.json at start), the M key's mute, and the music's pause while the window is away.

#include <cstdint>

#include "content/Sounds.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "game/Data.h"

class Block;
namespace engine {
class Engine;
}

class GameSounds : public engine::Object {
public:
    // Pickups closer together than this form a streak, each a semitone above the last. The bonus
    // stage's rows of coins reach the piece 0.63 to 0.65 s apart: a run of them climbs, and a
    // missed row (1.3 s) starts the streak over.
    static constexpr double coinStreakGap = 0.9;
    static constexpr int coinStreakTop = 12;
    // The mix's integrated loudness over a level and over the menu, as mobile games and
    // streaming services level theirs (BS.1770 LUFS).
    static constexpr double kTargetLufs = -16;
    // Under the result card: the menu's music at this level, once the sting has had its time.
    static constexpr float kResultBedLevel = 0.4f;
    static constexpr double kResultBedAfter = 2.2;

    explicit GameSounds(engine::Engine& engine);
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // The running engine's; made (and the settings read) on first use.
    static GameSounds& Current();

    // The field.
    static void Shot(bool fireball);
    static void BlockHit(const Block& block);
    // Lower for bigger blocks; the boss's is its death.
    static void BlockDestroyed(const Block& block);
    static void BombBlast();
    static void BlockSplit();
    static void BlockDrift();
    static void ShieldHit();
    static void ShieldBroken();
    static void BoxHit();
    static void BoxOpened();
    static void PowerUpEnded();
    static void Slide();
    static void Pickup(Data::RewardType type);
    static void WaveCaption();
    static void BonusStage();

    // The flow: the music of each state, the result's sting, the pause.
    static void GameStateChanged(Data::GameState state);
    // The play loop in the colour of the current level's ground.
    static engine::SoundId PlayLoop();
    static void TutorialStarted();
    static void Paused(bool paused);

    // The interface. A press answered by one of these sounds makes no click of its own.
    static void Toast();
    static void Locked();
    static void Unaffordable();
    static void CountTick();

    const engine::AudioSettings& Settings() const { return settings_; }
    // The device's prefs.json, one handle for every setting kept there.
    engine::Prefs& Preferences() { return prefs_; }
    // Applies them at once and keeps them in prefs.json.
    void ChangeSettings(const engine::AudioSettings& settings);
    void ToggleMute();
    bool Muted() const;

private:
    // An interface sound that answers the press of this frame, outranking a plain click.
    void Answer(engine::SoundId sound, int rank, float volume);
    void OnClick();
    void OnWindow();

    engine::Engine& engine_;
    engine::Prefs prefs_;
    engine::AudioSettings settings_;
    int64_t answeredFrame_ = -1;
    int answeredRank_ = 0;
    double lastCoin_ = -1e9;
    int coinStreak_ = 0;
    double lastTick_ = -1e9;
    int tickStreak_ = 0;
    bool hasFocus_ = true;
    bool minimized_ = false;
};
