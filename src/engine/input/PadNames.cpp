/*
 * Answers questions about controller names by exact, case-sensitive comparison with fixed lists,
 * keeping no state.
 */
#include "engine/input/PadNames.h"

#include <array>

namespace engine {
namespace {

// The size must match the number of names: with fewer names the spare entries would be empty
// views, and IsButton would accept an empty name.
constexpr std::array<std::string_view, 15> kButtons = {"A",
                                                       "B",
                                                       "X",
                                                       "Y",
                                                       "Back",
                                                       "Guide",
                                                       "Start",
                                                       "LeftStick",
                                                       "RightStick",
                                                       "LeftShoulder",
                                                       "RightShoulder",
                                                       "DpadUp",
                                                       "DpadDown",
                                                       "DpadLeft",
                                                       "DpadRight"};

}  // namespace

bool PadNames::IsButton(std::string_view name) {
    for (std::string_view known : kButtons) {
        if (known == name) return true;
    }
    return false;
}

// The right stick's axes are not accepted, though its button is in the list above.
bool PadNames::IsAxis(std::string_view name) {
    return name == "LeftX" || name == "LeftY";
}

// The results view string literals, so they stay valid however long the caller keeps them. The
// spelling matches what PadFocus compares with.
std::string_view PadNames::DirectionOf(std::string_view button) {
    if (button == "DpadUp") return "Up";
    if (button == "DpadDown") return "Down";
    if (button == "DpadLeft") return "Left";
    if (button == "DpadRight") return "Right";
    return {};
}

}  // namespace engine
