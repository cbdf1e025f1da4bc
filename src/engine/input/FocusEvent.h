#pragma once
// The window lost or regained the player's attention (another window, a notification shade).

namespace engine {

struct FocusEvent {
    bool hasFocus = true;
};

}  // namespace engine
