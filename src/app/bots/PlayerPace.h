#pragma once
// How quickly and how well a bot player takes in the field and acts on it. The expert sees a
// block the frame it is drawn, swipes at once and always judges right: it proves a level can be
// cleared. The human is paced like a practised player on a phone, so that the curve it plays is
// the one people meet.

#include <optional>
#include <string>

struct PlayerPace {
    // Seconds from a block's first drawing to the player taking it into account.
    float reactionSeconds = 0;
    // Seconds from deciding on a swipe to the swipe landing: the finger's travel.
    float swipeSeconds = 0;
    // Seconds between two looks that may change the plan; in between the player carries on with
    // the lane it chose.
    float replanSeconds = 0;
    // The spread (one standard deviation, as a share) of the misjudgement of a block's time to
    // the line; each block is misjudged by its own factor, drawn when it is first noticed.
    float timingError = 0;
    // The chance, at each plan, that the player goes for the second-best lane.
    float worseLaneChance = 0;

    // A quarter of a second to react is a fast human's visual reaction; a swipe on a phone
    // takes about a tenth of a second more; people re-read a busy field two or three times a
    // second; they judge a falling block's arrival within about a sixth; and now and then they
    // go for the wrong lane.
    static constexpr float kHumanReactionSeconds = 0.25f;
    static constexpr float kHumanSwipeSeconds = 0.12f;
    static constexpr float kHumanReplanSeconds = 0.4f;
    static constexpr float kHumanTimingError = 0.15f;
    static constexpr float kHumanWorseLaneChance = 0.08f;

    static PlayerPace Expert() { return {}; }
    static PlayerPace Human() {
        return {kHumanReactionSeconds, kHumanSwipeSeconds, kHumanReplanSeconds, kHumanTimingError,
                kHumanWorseLaneChance};
    }
    // "expert" or "human".
    static std::optional<PlayerPace> Named(const std::string& name) {
        if (name == "expert") return Expert();
        if (name == "human") return Human();
        return std::nullopt;
    }
};
