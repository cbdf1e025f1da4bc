#pragma once
// The player's sound settings: effects and music each on or off, each with a volume. They live
// in the device's plain settings (prefs.json), never in the save.

#include "engine/storage/Prefs.h"

namespace engine {

class AudioService;

struct AudioSettings {
    static constexpr const char* kEffectsOnKey = "soundOn";
    static constexpr const char* kMusicOnKey = "musicOn";
    static constexpr const char* kEffectsVolumeKey = "soundVolume";
    static constexpr const char* kMusicVolumeKey = "musicVolume";

    bool effectsOn = true;
    bool musicOn = true;
    // 0 to 1.
    float effectsVolume = 1.0f;
    float musicVolume = 0.8f;

    // Missing or unreadable values (a volume out of range, a word for a number) read as the
    // defaults, one by one.
    static AudioSettings Read(const Prefs& prefs);
    void Write(Prefs& prefs) const;
    void ApplyTo(AudioService& audio) const;

    bool operator==(const AudioSettings&) const = default;
};

}  // namespace engine
