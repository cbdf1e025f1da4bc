#pragma once
// A game controller's way through the buttons on screen: the d-pad moves a visible focus to the
// nearest button that way, A presses it. Only buttons a finger could press count: active,
// interactable, focusable and on top at their centre. The focus shows from the controller's
// first use and hides when a finger or the mouse presses.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class Button;

class PadFocus {
public:
    PadFocus() { candidates_.reserve(32); }

    // Moves the focus that way; true when the controller's d-pad belongs to the buttons (some
    // are on screen), else the direction is only a swipe. With nothing focused yet, focuses
    // the biggest button first.
    bool Move(std::string_view direction);
    // Presses the focused button; with none, focuses one first. True when it clicked.
    bool Press();
    // A finger or the mouse took over.
    void Hide();

    // The focused button while its ring shows; none once it went (hidden with its panel).
    Button* Focused() const;

private:
    struct Candidate {
        Button* button;
        Vector2 centre;
        float area;
    };

    // The buttons a press could reach now, with their centres in canvas pixels.
    void Collect();
    const Candidate* Find(const Button* button) const;
    void FocusOn(Button* button);
    // The candidate to start from when nothing (live) is focused.
    Button* Default() const;

    Ref<Button> focused_;
    std::vector<Candidate> candidates_;
};

}  // namespace engine
