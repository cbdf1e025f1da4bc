/*
 * Moves the player's sound settings between stored preferences and the audio service, checking
 * each value separately on reading, so one bad entry costs only its own default.
 */
#include "engine/audio/AudioSettings.h"

#include <cmath>

#include "engine/audio/AudioService.h"

namespace engine {
namespace {

bool ReadSwitch(const Prefs& prefs, const char* key, bool fallback) {
    // A missing key comes back as -1, which is neither switch value and so takes the fallback, as
    // a stored 2 would.
    const int value = prefs.GetInt(key, -1);
    return value == 0 || value == 1 ? value == 1 : fallback;
}

float ReadVolume(const Prefs& prefs, const char* key, float fallback) {
    const float value = prefs.GetFloat(key, -1);
    // Both comparisons must pass, so NaN gives the fallback as well, and so does the -1 of a
    // missing key.
    return value >= 0 && value <= 1 ? value : fallback;
}

}  // namespace

AudioSettings AudioSettings::Read(const Prefs& prefs) {
    const AudioSettings defaults;
    AudioSettings settings;
    settings.effectsOn = ReadSwitch(prefs, kEffectsOnKey, defaults.effectsOn);
    settings.musicOn = ReadSwitch(prefs, kMusicOnKey, defaults.musicOn);
    settings.effectsVolume = ReadVolume(prefs, kEffectsVolumeKey, defaults.effectsVolume);
    settings.musicVolume = ReadVolume(prefs, kMusicVolumeKey, defaults.musicVolume);
    return settings;
}

void AudioSettings::Write(Prefs& prefs) const {
    prefs.SetInt(kEffectsOnKey, effectsOn ? 1 : 0);
    prefs.SetInt(kMusicOnKey, musicOn ? 1 : 0);
    prefs.SetFloat(kEffectsVolumeKey, effectsVolume);
    prefs.SetFloat(kMusicVolumeKey, musicVolume);
}

void AudioSettings::ApplyTo(AudioService& audio) const {
    audio.SetEffectsOn(effectsOn);
    audio.SetMusicOn(musicOn);
    audio.SetEffectsVolume(effectsVolume);
    audio.SetMusicVolume(musicVolume);
}

}  // namespace engine
