/*
 * Turns pointer, key, window and controller calls into clicks, swipes and events on the engine's
 * bus, one batch per frame. The feeding methods just queue a Pending; Apply, run by the engine's
 * input hook, takes the queue and hands its entries in order to the tap and then to Handle. A
 * pointer's press stays in presses_ from Down to Up: Down settles whether it belongs to a button,
 * a cover or the swipe detector, and Move and Up follow that choice. Key, focus, minimise and
 * controller state changes before its event goes out, so a handler that asks this object sees the
 * new state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/input/ClickEvent.h"
#include "engine/input/FocusEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/KeyNames.h"
#include "engine/input/MinimizeEvent.h"
#include "engine/input/PadEvent.h"
#include "engine/input/PadNames.h"
#include "engine/input/PressEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/WidgetRaycaster.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine), swipes_(engine.Events()) {
    pending_.reserve(64);
    applying_.reserve(64);
    // Down and Handle refuse entries beyond these two limits, so neither vector outgrows its
    // reserve.
    presses_.reserve(kMaxPresses);
    keysDown_.reserve(kMaxHeldKeys);
    hookId_ = engine_.AddHook(FramePhase::Input, [this] { Apply(); });
}

Input::~Input() {
    // The hook captures this, so it has to go before the object does.
    engine_.RemoveHook(hookId_);
}

Input& Input::Current() {
    return Engine::Current().Service<Input>();
}

void Input::Queue(Kind kind, int64_t pointer, Vector2 point, std::string_view name) {
    // The name is copied into the entry, so the caller's view need not outlive the call.
    pending_.push_back({kind, pointer, point, std::string(name)});
}

void Input::PointerDown(int64_t pointer, Vector2 canvasPoint) {
    Queue(Kind::PointerDown, pointer, canvasPoint);
}
void Input::PointerMove(int64_t pointer, Vector2 canvasPoint) {
    Queue(Kind::PointerMove, pointer, canvasPoint);
}
void Input::PointerUp(int64_t pointer, Vector2 canvasPoint) {
    Queue(Kind::PointerUp, pointer, canvasPoint);
}
void Input::KeyDown(std::string_view key) {
    Queue(Kind::KeyDown, 0, {}, key);
}
void Input::KeyUp(std::string_view key) {
    Queue(Kind::KeyUp, 0, {}, key);
}
void Input::FocusLost() {
    Queue(Kind::FocusLost);
}
void Input::FocusGained() {
    Queue(Kind::FocusGained);
}
void Input::Minimized() {
    Queue(Kind::Minimized);
}
void Input::Restored() {
    Queue(Kind::Restored);
}
void Input::RequestQuit() {
    Queue(Kind::Quit);
}
void Input::InjectSwipe(std::string_view direction) {
    Queue(Kind::Swipe, 0, {}, direction);
}

void Input::PadButton(std::string_view button, bool down) {
    Queue(down ? Kind::PadDown : Kind::PadUp, 0, {}, button);
}
void Input::PadAxis(std::string_view axis, float value) {
    // The axis value travels in the point's x; HandlePad reads it back from there.
    Queue(Kind::PadAxis, 0, {value, 0}, axis);
}
void Input::PadConnected(bool connected) {
    Queue(connected ? Kind::PadAdded : Kind::PadRemoved);
}

void Input::Play(InputScript script) {
    script_ = std::make_unique<ScriptedInput>(std::move(script));
}

bool Input::IsKeyDown(std::string_view key) const {
    // Answers for the events applied so far: a key still waiting in the queue does not count as
    // down yet.
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

// Down drops an earlier press of the same pointer, so there is at most one match. The result
// points into presses_ and is no good after an erase.
Input::Press* Input::FindPress(int64_t pointer) {
    for (Press& press : presses_) {
        if (press.pointer == pointer) return &press;
    }
    return nullptr;
}

const Input::Press* Input::FindPress(int64_t pointer) const {
    for (const Press& press : presses_) {
        if (press.pointer == pointer) return &press;
    }
    return nullptr;
}

bool Input::IsPointerDown(int64_t pointer) const {
    return FindPress(pointer) != nullptr;
}

Button* Input::PressedButton(int64_t pointer) const {
    const Press* press = FindPress(pointer);
    return press ? press->button.Get() : nullptr;
}

void Input::Apply() {
    // Pumped before the swap, so what the script feeds now is applied in this same frame, after
    // what was already queued.
    if (script_) script_->Pump(*this, engine_.Clock().frameCount, engine_.Clock().realTime);
    // Whatever the handlers feed meanwhile waits for the next frame.
    applying_.swap(pending_);
    for (const Pending& event : applying_) {
        if (tap_) tap_(event);
        Handle(event);
        // The entries after a quit are dropped by the clear below, unseen by the tap.
        if (engine_.QuitRequested()) break;
    }
    applying_.clear();
}

void Input::Handle(const Pending& event) {
    switch (event.kind) {
        case Kind::PointerDown:
            Down(event.pointer, event.point);
            break;
        case Kind::PointerMove:
            Move(event.pointer, event.point);
            break;
        case Kind::PointerUp:
            Up(event.pointer, event.point);
            break;
        case Kind::KeyDown: {
            // A repeated KeyDown for a held key stops here, so holding a key gives one swipe or
            // one KeyEvent.
            if (event.name.empty() || keysDown_.size() >= kMaxHeldKeys || IsKeyDown(event.name))
                break;
            keysDown_.push_back(event.name);
            const std::string_view direction = KeyNames::DirectionOf(event.name);
            if (!direction.empty()) {
                swipes_.Report(direction);
            } else {
                engine_.Events().Publish(KeyEvent{event.name, true});
            }
            break;
        }
        case Kind::KeyUp: {
            const auto held = std::find(keysDown_.begin(), keysDown_.end(), event.name);
            // A release without a held key, such as one that comes after a focus loss emptied the
            // list, publishes nothing.
            if (held == keysDown_.end()) break;
            keysDown_.erase(held);
            if (KeyNames::DirectionOf(event.name).empty()) {
                engine_.Events().Publish(KeyEvent{event.name, false});
            }
            break;
        }
        case Kind::FocusLost:
        case Kind::FocusGained: {
            const bool focus = event.kind == Kind::FocusGained;
            if (focus == hasFocus_) break;
            hasFocus_ = focus;
            // Releases may never come while another window has the pointer and the keys.
            if (!focus) {
                LetGoAll();
                keysDown_.clear();
            }
            engine_.Events().Publish(FocusEvent{focus});
            break;
        }
        case Kind::Minimized:
        case Kind::Restored: {
            const bool minimized = event.kind == Kind::Minimized;
            if (minimized == minimized_) break;
            minimized_ = minimized;
            // Presses are let go here, but held keys stay held, unlike on a focus loss.
            if (minimized) LetGoAll();
            engine_.Events().Publish(MinimizeEvent{minimized});
            break;
        }
        case Kind::Quit:
            engine_.Quit();
            break;
        case Kind::Swipe:
            swipes_.Report(event.name);
            break;
        case Kind::PadDown:
        case Kind::PadUp:
        case Kind::PadAxis:
        case Kind::PadAdded:
        case Kind::PadRemoved:
            HandlePad(event);
            break;
    }
}

void Input::HandlePad(const Pending& event) {
    switch (event.kind) {
        case Kind::PadDown:
        case Kind::PadUp: {
            const bool down = event.kind == Kind::PadDown;
            if (const std::string_view direction = PadNames::DirectionOf(event.name);
                !direction.empty()) {
                if (down) PadDirection(direction);
                return;
            }
            if (event.name == "A") {
                // ClickEvent follows the button's own reaction, the same order as in Up.
                if (down && focus_.Press()) engine_.Events().Publish(ClickEvent{});
                return;
            }
            std::string key(PadNames::kKeyPrefix);
            key += event.name;
            // Controller buttons are not entered in keysDown_: IsKeyDown does not know them, and a
            // repeated press is published again.
            engine_.Events().Publish(KeyEvent{std::move(key), down});
            return;
        }
        case Kind::PadAxis: {
            (event.name == "LeftX" ? stick_.x : stick_.y) = event.point.x;
            // One push gives one direction. With y at 0, x at 0.6 pushes, a fall to 0.4 changes
            // nothing, 0.2 ends the push, and the next one needs more than 0.5 again. Both axes
            // must be near rest, so rolling the stick round its edge does not report a second
            // direction.
            if (!stickPushed_.empty()) {
                if (std::fabs(stick_.x) < kStickRest && std::fabs(stick_.y) < kStickRest)
                    stickPushed_ = {};
                return;
            }
            if (std::max(std::fabs(stick_.x), std::fabs(stick_.y)) <= kStickPush) return;
            stickPushed_ = SwipeDetector::DirectionOf(stick_);
            PadDirection(stickPushed_);
            return;
        }
        case Kind::PadAdded:
        case Kind::PadRemoved: {
            const bool connected = event.kind == Kind::PadAdded;
            // A removal that no addition preceded leaves the count at 0 instead of -1.
            pads_ = std::max(0, pads_ + (connected ? 1 : -1));
            // A controller that goes away while its stick is pushed sends no return to rest;
            // without this reset the next push would be ignored.
            stick_ = {};
            stickPushed_ = {};
            if (!connected && pads_ == 0) focus_.Hide();
            engine_.Events().Publish(PadEvent{connected});
            return;
        }
        // Handle passes on just the five controller kinds, so nothing else arrives here.
        default:
            return;
    }
}

void Input::PadDirection(std::string_view direction) {
    focus_.Move(direction);
    swipes_.Report(direction);
}

void Input::Down(int64_t pointer, Vector2 point) {
    focus_.Hide();
    if (Press* earlier = FindPress(pointer)) {
        // The earlier press ends without a click or a swipe, and its button does not stay drawn as
        // pressed.
        LetGo(*earlier);
        std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
    }
    // An ignored press publishes no PressEvent, and its later moves and release find no entry and
    // do nothing.
    if (presses_.size() >= kMaxPresses) return;
    const WidgetHit hit = WidgetRaycaster::Raycast(point);
    engine_.Events().Publish(PressEvent{point, hit.button});
    Press press{pointer, hit.button, hit.blocked, point};
    if (hit.button != nullptr) {
        hit.button->SetPressed(true);
    } else if (!hit.blocked) {
        swipes_.Begin(pointer, point);
    }
    // Presses on a cover are kept too, so that their moves and release are recognised and
    // swallowed.
    presses_.push_back(std::move(press));
}

void Input::Move(int64_t pointer, Vector2 point) {
    Press* press = FindPress(pointer);
    if (press == nullptr) return;
    if (press->blocked) return;
    if (press->button) {
        Button* button = press->button.Get();
        if (Vector2::Distance(point, press->start) > SwipeDetector::kSlop) {
            // A finger that slides off its first touch was dragging, not pressing: the press
            // is spent, whatever the release lands on (a swipe begun on RESUME resumes nothing).
            button->SetPressed(false);
            press->blocked = true;
            return;
        }
        // Within the slop the button follows the finger: it shows as released while the point is
        // off it and as pressed again when the point returns.
        button->SetPressed(WidgetRaycaster::Raycast(point).button == button);
    } else {
        swipes_.Move(pointer, point);
    }
}

void Input::Up(int64_t pointer, Vector2 point) {
    Press* found = FindPress(pointer);
    if (found == nullptr) return;
    // Taken out of the list before anything is called, so a click handler already finds the
    // pointer up.
    const Press press = std::move(*found);
    std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
    if (press.blocked) return;
    // Identity tells a press that began on no button, which ends as a swipe, from one whose button
    // has gone since. The latter gets past here and stops at the null check below, so it becomes
    // neither a swipe nor a click.
    if (!press.button.Identity()) {
        swipes_.End(pointer, point);
        return;
    }
    Button* button = press.button.Get();
    if (button == nullptr) return;
    button->SetPressed(false);
    if (WidgetRaycaster::Raycast(point).button != button) return;
    // The click may destroy the button, so nothing uses the pointer after this call.
    button->InvokeClick();
    engine_.Events().Publish(ClickEvent{});
}

// Leaves the entry in presses_; the callers remove it, since LetGoAll is iterating over the list.
void Input::LetGo(Press& press) {
    if (Button* button = press.button.Get()) button->SetPressed(false);
    swipes_.Cancel(press.pointer);
}

void Input::LetGoAll() {
    for (Press& press : presses_) LetGo(press);
    presses_.clear();
}

}  // namespace engine
