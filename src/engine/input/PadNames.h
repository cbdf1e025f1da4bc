#pragma once
// The names a game controller's buttons and sticks go by, the same for every make (SDL's game
// controller mapping): "A", "B", "Start", "DpadUp", ..., and the left stick's axes "LeftX" and
// "LeftY". The d-pad's buttons stand for swipes.

#include <string_view>

namespace engine {

class PadNames {
public:
    static bool IsButton(std::string_view name);
    static bool IsAxis(std::string_view name);
    // The swipe direction a d-pad button stands for, or empty for any other button.
    static std::string_view DirectionOf(std::string_view button);
    // The key event a button is published as ("PadStart"); the d-pad and A have their own work.
    static constexpr std::string_view kKeyPrefix = "Pad";
};

}  // namespace engine
