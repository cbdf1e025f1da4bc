#pragma once
// A key pressed or released, by its name ("Escape", "P", "Space"); the direction keys arrive as
// swipes instead.

#include <string>

namespace engine {

struct KeyEvent {
    std::string key;
    bool down = true;
};

}  // namespace engine
