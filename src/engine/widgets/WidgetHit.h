#pragma once
// What a press on the canvas landed on: the button that takes it, or a cover that keeps it from
// everything below, or nothing (the press belongs to the field: a swipe).

namespace engine {

class Button;
class GameObject;

struct WidgetHit {
    Button* button = nullptr;
    bool blocked = false;
    // The topmost widget that was hit: the button's object or part of it, or the cover.
    GameObject* object = nullptr;

    bool Hit() const { return button != nullptr || blocked; }
};

}  // namespace engine
