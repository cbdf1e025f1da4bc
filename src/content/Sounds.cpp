/*
 * Tells the engine how each sound plays and where its score comes from. A row is found by its
 * position alone: id 10 is the eleventh row, "coin", so a row added or moved here needs the same
 * change to the ids in Sounds.h. Too many rows fail to compile, while too few leave default rows
 * at the end without an error. The loudest effects, at 0.60, fit under the mix's ceiling of 0.97
 * less the music's 0.36, which leaves 0.61.
 */
#include "content/Sounds.h"

#include <array>

#include "content/SoundRecipes.h"

namespace {

// In the order of the ids in Sounds.h. The loudest stay below the ceiling less the music at full
// volume, so they are always heard whole.
// clang-format off
constexpr std::array<engine::SoundInfo, Sound::kCount> kInfo{{
    {"shot", 0.33f, 2, 1, 0.35f, false},
    {"fireball-shot", 0.38f, 2, 1, 0.4f, false},
    {"hit", 0.25f, 3, 1, 0.8f, false},
    {"block-destroyed", 0.45f, 3, 2, 0.3f, false},
    {"bomb-blast", 0.60f, 2, 3, 0.4f, false},
    {"boss-hit", 0.40f, 2, 2, 0.5f, false},
    {"boss-death", 0.60f, 1, 4, 0, false},
    {"power-up-opened", 0.47f, 1, 3, 0, false},
    {"power-up-ended", 0.38f, 1, 3, 0, false},
    {"slide", 0.20f, 1, 0, 0.5f, false},
    {"coin", 0.35f, 3, 2, 0, false},
    {"gem", 0.40f, 2, 2, 0, false},
    {"heart", 0.40f, 2, 2, 0, false},
    {"wave-caption", 0.53f, 1, 3, 0, false},
    {"bonus-stage", 0.53f, 1, 3, 0, false},
    {"win", 0.60f, 1, 4, 0, false},
    {"lose", 0.60f, 1, 4, 0, false},
    {"button", 0.25f, 2, 2, 0.3f, false},
    {"toast", 0.25f, 1, 2, 0, false},
    {"locked", 0.35f, 1, 2, 0, false},
    {"unaffordable", 0.35f, 1, 2, 0, false},
    {"count-tick", 0.15f, 2, 0, 0, false},
    {"menu-music", 0.36f, 1, 1, 0, true},
    {"play-music", 0.36f, 1, 1, 0, true},
    {"block-split", 0.45f, 2, 2, 0.3f, false},
    {"block-drift", 0.22f, 2, 1, 0.5f, false},
    {"shield-hit", 0.25f, 3, 1, 0.6f, false},
    {"shield-broken", 0.45f, 2, 2, 0.3f, false},
    {"play-music-pink", 0.36f, 1, 1, 0, true, true},
    {"play-music-blue", 0.36f, 1, 1, 0, true, true},
    {"play-music-yellow", 0.36f, 1, 1, 0, true, true},
    {"play-music-orange", 0.36f, 1, 1, 0, true, true},
    {"play-music-grey", 0.36f, 1, 1, 0, true, true},
    {"play-music-teal", 0.36f, 1, 1, 0, true, true},
    {"play-music-red", 0.36f, 1, 1, 0, true, true},
}};
// clang-format on

}  // namespace

// Has to run before an AudioService installs a backend, which goes through the catalogue by its
// count.
void Sound::Install() {
    engine::SoundCatalogue::Install(kInfo, SoundRecipes::ScoreOf);
}
