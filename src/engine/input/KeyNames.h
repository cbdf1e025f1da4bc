#pragma once
// The names keys go by, as the window layer reports them ("Escape", "P", "Up", "F1"), and the
// keys that stand for swipes: the arrows and W, A, S, D.

#include <string_view>

namespace engine {

class KeyNames {
public:
    // Letters, digits, F1 to F12, the arrows and the common named keys.
    static bool IsKnown(std::string_view name);
    // The swipe direction a key stands for, or empty for any other key.
    static std::string_view DirectionOf(std::string_view key);
    // The known name equal to this one but for case, or empty: for error hints.
    static std::string_view Suggest(std::string_view name);
};

}  // namespace engine
