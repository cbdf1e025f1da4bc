#pragma once
// The game's sounds by name, and how each one plays: the level its buffer is normalised to, how
// many copies may sound at once, how it ranks when the mix is full, and how far its pitch wanders
// between plays.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Sound : uint8_t {
    Shot,
    FireballShot,
    Hit,
    BlockDestroyed,
    BombBlast,
    BossHit,
    BossDeath,
    PowerUpOpened,
    PowerUpEnded,
    Slide,
    Coin,
    Gem,
    Heart,
    WaveCaption,
    BonusStage,
    Win,
    Lose,
    Button,
    Toast,
    Locked,
    Unaffordable,
    CountTick,
    MenuMusic,
    PlayMusic,
    Count
};

constexpr int kSoundCount = static_cast<int>(Sound::Count);

struct SoundInfo {
    // Also the name of its WAV file.
    const char* name;
    // The rendered buffer's peak, of full scale.
    float peak;
    int maxVoices;
    // 0 (ambience) to 4 (must be heard): a sound may push out playing ones of lower rank.
    int priority;
    // Each play is tuned up or down by up to this many semitones, so repeats never drone.
    float jitter;
    bool music;
};

const SoundInfo& InfoOf(Sound sound);
inline const char* NameOf(Sound sound) {
    return InfoOf(sound).name;
}
std::optional<Sound> SoundNamed(std::string_view name);

}  // namespace engine
