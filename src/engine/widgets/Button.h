#pragma once
// A widget that answers clicks: a press that starts on it and ends over it runs its listeners.
// Its rect is its hit area; while pressed, its graphic shows the pressed tint.

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

class Button final : public Component {
public:
    ENGINE_CLONEABLE(Button)

    using Listener = std::function<void()>;

    Button() = default;
    // Listeners are wiring made at run time for one instance (they capture its owners), so a
    // copy from a template starts with none.
    Button(const Button& other);

    // Off: clicks pass it by and reach what lies below.
    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    // The graphic that shows the press; when unset, the first graphic on the button's object.
    Ref<Graphic> targetGraphic;
    // Off: a game controller's d-pad walks past it (a button that has a pad button of its own,
    // such as the pause button and Start).
    bool padFocusable = true;

    void AddListener(Listener listener);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs the listeners in the order added, as a click does, whatever the button's state. A
    // listener may add or remove listeners; the change applies from the next click.
    void InvokeClick();

    // Its own switch, its component and object live, and every canvas group above allowing it.
    bool IsInteractable() const;

    // The press, as the input service drives it.
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed);
    // The game controller's focus: its graphic draws a ring around it.
    bool IsFocused() const { return focused_; }
    void SetFocused(bool focused);

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    Graphic* Target() const;

    std::vector<Listener> listeners_;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace engine
