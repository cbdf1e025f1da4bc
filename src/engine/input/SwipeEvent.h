#pragma once
// A swipe, by its direction's name: "Up", "Down", "Left" or "Right" (from a drag, an arrow key
// or W, A, S, D, or a script). A turn is a later swipe of a drag that is still held: the finger
// changed direction without lifting, so the player means "then go this way".

#include <string>

namespace engine {

struct SwipeEvent {
    std::string direction;
    bool turn = false;
};

}  // namespace engine
