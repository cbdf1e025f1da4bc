/*
 * Loads three on/off settings from the preferences, applies them and saves them again. The
 * constructor reads and applies them once; after that Change replaces the copy in memory, applies
 * it, writes it and flushes. Only the text step is pushed out, into two static scales; the other
 * two switches are read on demand through the static shortcuts.
 */
#include "game/GameAccess.h"

#include "engine/core/Engine.h"
#include "engine/render/TextLabel.h"
#include "engine/widgets/Text.h"
#include "game/GameSounds.h"

namespace {

bool ReadSwitch(const engine::Prefs& prefs, const char* key, bool fallback) {
    // The -1 marks a missing key. Only 0 and 1 count as stored values, so a 2 gives the fallback
    // too.
    const int value = prefs.GetInt(key, -1);
    return value == 0 || value == 1 ? value == 1 : fallback;
}

}  // namespace

AccessSettings AccessSettings::Read(const engine::Prefs& prefs) {
    const AccessSettings defaults;
    AccessSettings settings;
    settings.safeColours = ReadSwitch(prefs, kSafeColoursKey, defaults.safeColours);
    settings.reducedMotion = ReadSwitch(prefs, kReducedMotionKey, defaults.reducedMotion);
    settings.largeText = ReadSwitch(prefs, kLargeTextKey, defaults.largeText);
    return settings;
}

void AccessSettings::Write(engine::Prefs& prefs) const {
    prefs.SetInt(kSafeColoursKey, safeColours ? 1 : 0);
    prefs.SetInt(kReducedMotionKey, reducedMotion ? 1 : 0);
    prefs.SetInt(kLargeTextKey, largeText ? 1 : 0);
}

// The sound's service owns the one handle on prefs.json: two would overwrite each other's keys.
GameAccess::GameAccess(engine::Engine&)
    : settings_(AccessSettings::Read(GameSounds::Current().Preferences())) {
    Apply();
}

GameAccess& GameAccess::Current() {
    return engine::Engine::Current().Service<GameAccess>();
}

void GameAccess::Change(const AccessSettings& settings) {
    settings_ = settings;
    Apply();
    engine::Prefs& prefs = GameSounds::Current().Preferences();
    settings_.Write(prefs);
    prefs.Flush();
}

void GameAccess::Apply() const {
    const float scale = settings_.largeText ? AccessSettings::kLargeTextScale : 1.0f;
    engine::Text::sizeStep = scale;
    engine::TextLabel::sizeStep = scale;
}
