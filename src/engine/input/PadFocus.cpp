/*
 * Rebuilds the list of reachable buttons at each direction or press, since panels, covers and
 * button states may have changed in between. Move and Press both collect first, then look the
 * remembered button up in the fresh list and fall back to the default when it is not there. The
 * remembered button is held by a Ref across frames, while candidates and pointers to them hold
 * only until the next Collect.
 */
#include "engine/input/PadFocus.h"

#include <cmath>

#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetRaycaster.h"
#include "engine/widgets/WidgetWalk.h"

namespace engine {
namespace {

// A word other than Up, Down or Left counts as right.
Vector2 UnitOf(std::string_view direction) {
    if (direction == "Up") return {0, -1};  // canvas y grows downwards
    if (direction == "Down") return {0, 1};
    if (direction == "Left") return {-1, 0};
    return {1, 0};
}

}  // namespace

void PadFocus::Collect() {
    candidates_.clear();
    for (const Canvas* canvas : Canvas::Enabled()) {
        WidgetWalk::Run(*canvas, [&](const WidgetNode& node) {
            Button* button = node.button;
            if (button == nullptr || node.rect == nullptr || !node.blocksRaycasts) return;
            if (!button->padFocusable || !button->IsInteractable()) return;
            const WidgetRect rect = node.Rect();
            // The centre goes through the node's frame so that it can be raycast and compared with
            // centres from other nodes.
            const Vector2 centre = node.frame.Apply(rect.Center());
            // Covered, off screen or under a card: a finger could not press it either.
            if (WidgetRaycaster::Raycast(centre).button != button) return;
            const Vector2 size = rect.Size();
            candidates_.push_back({button, centre, std::fabs(size.x * size.y)});
        });
    }
}

const PadFocus::Candidate* PadFocus::Find(const Button* button) const {
    for (const Candidate& candidate : candidates_) {
        if (candidate.button == button) return &candidate;
    }
    return nullptr;
}

// The comparison is strict, so of equally large buttons the first collected wins. Null when there
// are no candidates.
Button* PadFocus::Default() const {
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates_) {
        if (best == nullptr || candidate.area > best->area) best = &candidate;
    }
    return best ? best->button : nullptr;
}

// Null clears the focus. The old button is told first, so two buttons are not both marked, and
// focusing the same button again does not switch it off in between.
void PadFocus::FocusOn(Button* button) {
    if (Button* old = focused_.Get(); old != nullptr && old != button) old->SetFocused(false);
    focused_ = Ref<Button>(button);
    if (button != nullptr) button->SetFocused(true);
}

bool PadFocus::Move(std::string_view direction) {
    Collect();
    if (candidates_.empty()) {
        Hide();
        return false;
    }
    // A remembered button that is gone, disabled or covered is not found, so the move starts over
    // from the default, which exists because the list is not empty.
    const Candidate* from = Find(focused_.Get());
    if (from == nullptr) {
        FocusOn(Default());
        return true;
    }
    // The nearest button that way, straight ahead counting more than off to the side.
    const Vector2 way = UnitOf(direction);
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& candidate : candidates_) {
        if (&candidate == from) continue;
        const Vector2 delta = candidate.centre - from->centre;
        const float ahead = delta.x * way.x + delta.y * way.y;
        // A button must lie more than one pixel ahead, which leaves out those level with the
        // focus. Written as a negation, it also drops a NaN.
        if (!(ahead > 1)) continue;
        const float aside = std::fabs(delta.x * way.y - delta.y * way.x);
        // Going up from (540, 800), a button at (540, 500) scores 300 and one at (640, 650) scores
        // 150 + 2 * 100 = 350, so the straight one wins although it is farther away.
        const float score = ahead + 2 * aside;
        if (best == nullptr || score < bestScore) {
            best = &candidate;
            bestScore = score;
        }
    }
    // With nothing that way the focus stays put, and the direction still counts as used.
    if (best != nullptr) FocusOn(best->button);
    return true;
}

bool PadFocus::Press() {
    Collect();
    Button* button = focused_.Get();
    // The press that brings the focus up does not click, so the player sees the target before a
    // second press acts on it.
    if (button == nullptr || Find(button) == nullptr) {
        FocusOn(Default());
        return false;
    }
    button->InvokeClick();
    return true;
}

Button* PadFocus::Focused() const {
    Button* button = focused_.Get();
    return button != nullptr && button->IsFocused() ? button : nullptr;
}

void PadFocus::Hide() {
    if (Button* old = focused_.Get()) old->SetFocused(false);
    focused_ = Ref<Button>();
}

}  // namespace engine
