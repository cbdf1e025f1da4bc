#pragma once
// The player's two consent answers, handed to every analytics initialisation call-back.

namespace engine {

struct AnalyticsConsent {
    bool analytics = false;
    bool ads = false;
};

}  // namespace engine
