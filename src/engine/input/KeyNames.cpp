/*
 * Checks key names against fixed tables, maps some of them to swipe directions and suggests the
 * right spelling for a name in the wrong case. IsKnown and DirectionOf compare exactly, while
 * Suggest ignores case, so it can answer for a name IsKnown refused. The returned views point at
 * static text and stay valid for the whole run.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, 28> kNamed = {
    "Escape",   "Return", "Space", "Tab",  "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown", "Up",     "Down",  "Left", "Right",     "F1",     "F2",     "F3",   "F4",  "F5",
    "F6",       "F7",     "F8",    "F9",   "F10",       "F11",    "F12",    "Pause"};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool KeyNames::IsKnown(std::string_view name) {
    // Lower-case letters fail here: "p" is unknown, and Suggest turns it into "P".
    if (name.size() == 1) {
        return kLetters.find(name[0]) != std::string_view::npos ||
               kDigits.find(name[0]) != std::string_view::npos;
    }
    for (std::string_view known : kNamed) {
        if (known == name) return true;
    }
    return false;
}

std::string_view KeyNames::DirectionOf(std::string_view key) {
    if (key == "Up" || key == "W") return "Up";
    if (key == "Down" || key == "S") return "Down";
    if (key == "Left" || key == "A") return "Left";
    if (key == "Right" || key == "D") return "Right";
    return {};
}

std::string_view KeyNames::Suggest(std::string_view name) {
    if (name.size() == 1) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        const auto at = kLetters.find(upper);
        // Digits have no case, so they get no suggestion.
        return at == std::string_view::npos ? std::string_view{} : kLetters.substr(at, 1);
    }
    for (std::string_view known : kNamed) {
        if (SameIgnoringCase(known, name)) return known;
    }
    return {};
}

}  // namespace engine
