#pragma once
// The player's access settings, kept in prefs.json beside the sound's: a block colour scale that
// colour-blind eyes tell apart (teal to amber in place of red to green; every block keeps its
// number, so colour is never the only cue), reduced motion (no shakes, no hit-stops, no flashing
// of hit blocks, so nothing flashes more than three times a second), and a larger text step.

#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"

namespace engine {
class Engine;
}

struct AccessSettings {
    static constexpr const char* kSafeColoursKey = "safeColours";
    static constexpr const char* kReducedMotionKey = "reducedMotion";
    static constexpr const char* kLargeTextKey = "largeText";
    // How much larger every text is drawn with the large text step.
    static constexpr float kLargeTextScale = 1.15f;

    bool safeColours = false;
    bool reducedMotion = false;
    bool largeText = false;

    // Missing or unreadable values read as the defaults, one by one.
    static AccessSettings Read(const engine::Prefs& prefs);
    void Write(engine::Prefs& prefs) const;

    bool operator==(const AccessSettings&) const = default;
};

class GameAccess : public engine::Object {
public:
    explicit GameAccess(engine::Engine& engine);
    static GameAccess& Current();

    const AccessSettings& Settings() const { return settings_; }
    // Applies them at once and keeps them in prefs.json.
    void Change(const AccessSettings& settings);

    // Shortcuts for the effects and the blocks.
    static bool SafeColours() { return Current().settings_.safeColours; }
    static bool ReducedMotion() { return Current().settings_.reducedMotion; }

private:
    void Apply() const;

    AccessSettings settings_;
};
