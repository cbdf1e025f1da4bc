#pragma once
// A pointer went down: where, and the button it landed on (null on a cover or on open ground).
// Published before the press takes effect, for whoever must know of every touch on the screen
// (a lesson that ends when the player taps anything but what it points at).

#include "engine/core/Vector2.h"

namespace engine {

class Button;

struct PressEvent {
    Vector2 point;
    Button* button = nullptr;
};

}  // namespace engine
