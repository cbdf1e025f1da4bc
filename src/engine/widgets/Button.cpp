/*
 * Keeps a button's click listeners and its pressed and focused state, and shows that state on a
 * graphic. SetPressed and SetFocused act only on a change and look the graphic up afresh through
 * Target; OnDisable goes through both, so the look is cleared with the flags. InvokeClick does not
 * consult IsInteractable.
 */
#include "engine/widgets/Button.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"

namespace engine {

// pressed_ and focused_ are left out too, so a copy made mid-press starts released and unfocused.
Button::Button(const Button& other)
    : Component(other),
      interactable(other.interactable),
      pressedTint(other.pressedTint),
      targetGraphic(other.targetGraphic),
      padFocusable(other.padFocusable) {}

void Button::AddListener(Listener listener) {
    // Calling an empty std::function throws, so it is refused here rather than failing at each
    // click.
    if (!listener) {
        Log::Error("Button: an empty click listener is ignored");
        return;
    }
    listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::InvokeClick() {
    // A copy: listeners often rewire the button they are called from.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        // Caught per listener, so one that throws does not keep the later ones from running.
        try {
            listener();
        } catch (const std::exception& error) {
            Log::Error(std::string("Button: a click listener failed: ") + error.what());
        } catch (...) {
            Log::Error("Button: a click listener failed");
        }
    }
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::CombinedInteractable(*gameObject());
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    if (Graphic* target = Target()) target->SetTint(pressed ? pressedTint : Color::White());
}

void Button::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    if (Graphic* target = Target()) target->SetFocusRing(focused);
}

void Button::OnDisable() {
    SetPressed(false);
    SetFocused(false);
}

void Button::RemapReferences(const CloneMap& map) {
    // The copy constructor took the template's reference as it was; the map gets to redirect it
    // here.
    map.Remap(targetGraphic);
}

}  // namespace engine
