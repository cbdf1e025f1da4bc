/*
 * Holds the one catalogue of the process: a view of the game's sound list, its score function and
 * the loudest music peak. Install fills it and the other functions read it without a lock, so
 * installing must be finished before rendering threads start.
 */
#include "engine/audio/SoundCatalogue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Catalogue {
    // A view, not a copy: the list's storage stays with the caller.
    std::span<const SoundInfo> sounds;
    SoundCatalogue::ScoreOfFn scoreOf = nullptr;
    float musicPeak = 0;
};

Catalogue& Current() {
    static Catalogue catalogue;
    return catalogue;
}

}  // namespace

void SoundCatalogue::Install(std::span<const SoundInfo> sounds, ScoreOfFn scoreOf) {
    // A refused list leaves whatever was installed before in place.
    if (sounds.size() > static_cast<size_t>(kMaxSounds) || scoreOf == nullptr) {
        Log::Error("A sound list needs a score for each and at most " + std::to_string(kMaxSounds) +
                   " sounds");
        return;
    }
    Catalogue& catalogue = Current();
    catalogue.sounds = sounds;
    catalogue.scoreOf = scoreOf;
    catalogue.musicPeak = 0;
    for (const SoundInfo& info : sounds) {
        if (info.music) catalogue.musicPeak = std::max(catalogue.musicPeak, info.peak);
    }
}

bool SoundCatalogue::Installed() {
    return Current().scoreOf != nullptr;
}

int SoundCatalogue::Count() {
    return static_cast<int>(Current().sounds.size());
}

SynthScore SoundCatalogue::ScoreOf(SoundId sound) {
    const Catalogue& catalogue = Current();
    // An unknown id, or no catalogue yet, yields an empty score.
    if (catalogue.scoreOf == nullptr || IndexOf(sound) >= Count()) return {};
    return catalogue.scoreOf(sound);
}

float SoundCatalogue::MusicPeak() {
    return Current().musicPeak;
}

const SoundInfo& InfoOf(SoundId sound) {
    // The index is not checked here, unlike in ScoreOf.
    return Current().sounds[static_cast<size_t>(IndexOf(sound))];
}

std::optional<SoundId> SoundNamed(std::string_view name) {
    const std::span<const SoundInfo> sounds = Current().sounds;
    for (size_t i = 0; i < sounds.size(); ++i) {
        // With duplicate names the lowest id wins.
        if (name == sounds[i].name) return static_cast<SoundId>(i);
    }
    return std::nullopt;
}

}  // namespace engine
