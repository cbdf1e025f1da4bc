#pragma once
// The game's input, one per engine: the platform (or a script) feeds it pointers in canvas
// pixels, keys by name and window events at any time, and it applies them in order at the start
// of the next frame, once the clocks are sampled. A press that starts on an interactable button
// is a click, delivered on release over the same button, unless it wandered past the slop
// (then it was a drag, and nothing); a press on a cover is neither; any
// other press goes to the swipe detector. The direction keys (arrows, W, A, S, D) swipe; every
// other key is published as a KeyEvent, and focus and minimise changes as FocusEvent and
// MinimizeEvent, on the engine's event bus. A game controller's d-pad and left stick swipe and
// walk a focus through the buttons on screen, A presses the focused one, its other buttons are
// published as KeyEvents named "Pad" and the button ("PadStart", "PadB"), and its coming and
// going as PadEvent.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/PadFocus.h"
#include "engine/input/SwipeDetector.h"

namespace engine {

class Button;
class Engine;
class InputScript;
class ScriptedInput;

class Input {
public:
    // The mouse's pointer; touches and scripts use others.
    static constexpr int64_t kMousePointer = 0;
    // More than any hand holds at once. Presses and keys beyond these are ignored, so that a
    // record holding a million presses in one frame costs no more per event than a player's.
    static constexpr std::size_t kMaxPresses = 16;
    static constexpr std::size_t kMaxHeldKeys = 32;

    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The running engine's input service.
    static Input& Current();

    // Canvas pixels from the top-left. A pointer that goes down twice is first let go.
    void PointerDown(int64_t pointer, Vector2 canvasPoint);
    void PointerMove(int64_t pointer, Vector2 canvasPoint);
    void PointerUp(int64_t pointer, Vector2 canvasPoint);
    // Key names as KeyNames lists them; a key already down is not pressed again.
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    // Losing focus also lets go of every press, without clicks or swipes.
    void FocusLost();
    void FocusGained();
    void Minimized();
    void Restored();
    // The window was closed: the engine quits (every component hears it) and the rest of the
    // queue is dropped.
    void RequestQuit();
    // A direction name straight to the swipe subscribers.
    void InjectSwipe(std::string_view direction);
    // A game controller's button by PadNames' name, pressed or released; its left stick's axis
    // ("LeftX", "LeftY") from -1 to 1 (y down); a controller connected or removed.
    void PadButton(std::string_view button, bool down);
    void PadAxis(std::string_view axis, float value);
    void PadConnected(bool connected);
    PadFocus& Focus() { return focus_; }
    int PadCount() const { return pads_; }
    // The stick counts as pushed past this share of its reach, and as back once under the
    // lower one, so a stick resting near the line does not swipe twice.
    static constexpr float kStickPush = 0.5f;
    static constexpr float kStickRest = 0.3f;

    SwipeDetector& Swipes() { return swipes_; }

    bool HasFocus() const { return hasFocus_; }
    bool IsMinimized() const { return minimized_; }
    bool IsKeyDown(std::string_view key) const;
    bool IsPointerDown(int64_t pointer) const;
    // The button a pointer pressed and still holds, or null.
    Button* PressedButton(int64_t pointer) const;

    // Plays a checked script from the next input phase on, in place of any other.
    void Play(InputScript script);
    const ScriptedInput* Script() const { return script_.get(); }

    // The frame's input phase: the engine's input hook calls it.
    void Apply();

    // One event as it was fed: what, which pointer and where, which key or direction.
    enum class Kind : uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Quit,
        Swipe,
        PadDown,
        PadUp,
        PadAxis,
        PadAdded,
        PadRemoved
    };
    struct Pending {
        Kind kind;
        int64_t pointer = 0;
        Vector2 point;
        std::string name;
    };
    // Sees every event as the input phase applies it, in order, before it takes effect: what
    // reached the game, for run records. Empty stops it.
    using Tap = std::function<void(const Pending&)>;
    void SetTap(Tap tap) { tap_ = std::move(tap); }

private:
    struct Press {
        int64_t pointer;
        Ref<Button> button;
        bool blocked = false;
        Vector2 start;
    };

    void Queue(Kind kind, int64_t pointer = 0, Vector2 point = {}, std::string_view name = {});
    void Handle(const Pending& event);
    void Down(int64_t pointer, Vector2 point);
    void Move(int64_t pointer, Vector2 point);
    void Up(int64_t pointer, Vector2 point);
    void HandlePad(const Pending& event);
    // A d-pad press or a stick push: the focus's when buttons are on screen, and a swipe.
    void PadDirection(std::string_view direction);
    void LetGo(Press& press);
    void LetGoAll();
    Press* FindPress(int64_t pointer);
    const Press* FindPress(int64_t pointer) const;

    Engine& engine_;
    SwipeDetector swipes_;
    std::unique_ptr<ScriptedInput> script_;
    std::vector<Pending> pending_;
    std::vector<Pending> applying_;
    std::vector<Press> presses_;
    std::vector<std::string> keysDown_;
    Tap tap_;
    int hookId_ = 0;
    bool hasFocus_ = true;
    bool minimized_ = false;
    PadFocus focus_;
    int pads_ = 0;
    Vector2 stick_;
    // The direction the stick is pushed in, until it comes back to rest.
    std::string_view stickPushed_;
};

}  // namespace engine
