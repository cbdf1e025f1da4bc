#pragma once
// A swipe, by its direction's name: "Up", "Down", "Left" or "Right" (from a drag, an arrow key
// or W, A, S, D, or a script).

#include <string>

namespace engine {

struct SwipeEvent {
    std::string direction;
};

}  // namespace engine
