/*
 * Sorts SDL events by type and passes them to the engine's input service as pointer, key, pad,
 * window and quit calls. Handle is the entry point: it deals with the mouse itself and sends
 * fingers, keys, window changes and controllers to their own handlers. Positions go through a
 * mapping built afresh from the window's current sizes, so a resize leaves nothing stale here.
 * What lasts between events is the list of known fingers, the open controllers and the stick's
 * last position. A true result means the event is used up, which includes input that is dropped.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace platform {

namespace {

// Null for a button outside the list; HandlePad then passes nothing on but still uses up the
// event.
const char* PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "A";
        case SDL_CONTROLLER_BUTTON_B:
            return "B";
        case SDL_CONTROLLER_BUTTON_X:
            return "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Y";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return "Guide";
        case SDL_CONTROLLER_BUTTON_START:
            return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "RightStick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "DpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "DpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "DpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "DpadRight";
        default:
            return nullptr;
    }
}

}  // namespace

SdlInput::SdlInput(engine::Input& input, SDL_Window* window) : input_(input), window_(window) {
    // Starting capacity only; both lists grow past it when more fingers or controllers turn up.
    fingers_.reserve(10);
    pads_.reserve(4);
    // Without it the game plays on with touch and keys; the added events of the controllers
    // already plugged in arrive with the first events.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsStarted_) SDL_Log("No game controllers: %s", SDL_GetError());
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem still runs. SDL counts subsystem starts, so the
    // quit below happens only to match a start that succeeded.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::HandlePad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here, the instance id in every later event.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            // A controller that will not open is not stored, so its removal later reports no
            // disconnect either.
            if (pad == nullptr) return true;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening a controller that is already open gives the same object with its reference
            // count raised. The extra close takes back just that reference, and the stored pointer
            // stays valid.
            for (const auto& entry : pads_) {
                if (entry.first == id) {
                    SDL_GameControllerClose(pad);
                    return true;
                }
            }
            pads_.emplace_back(id, pad);
            input_.PadConnected(true);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto known = std::find_if(pads_.begin(), pads_.end(), [&](const auto& entry) {
                return entry.first == event.cdevice.which;
            });
            // Keeps each PadConnected(false) paired with an earlier PadConnected(true).
            if (known == pads_.end()) return true;
            SDL_GameControllerClose(known->second);
            pads_.erase(known);
            input_.PadConnected(false);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = PadButtonName(event.cbutton.button)) {
                input_.PadButton(name, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const Uint8 axis = event.caxis.axis;
            // The right stick and the triggers are used up here without reaching the input
            // service.
            if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
            // SDL's axis runs from -32768 to 32767, so the lowest value divides to just under -1
            // and the clamp brings it back.
            const float value = std::clamp(event.caxis.value / 32767.0f, -1.0f, 1.0f);
            // A raw 16000 gives 0.488, rounds to 5 tenths and is handed on as 0.5. A raw 1000
            // gives 0.03 and rounds to 0, which from a resting stick is no change and is dropped
            // below.
            const int tenths = static_cast<int>(std::lround(value * 10));
            int& last = stickTenths_[axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1];
            if (tenths == last) return true;
            last = tenths;
            input_.PadAxis(axis == SDL_CONTROLLER_AXIS_LEFTX ? "LeftX" : "LeftY", tenths / 10.0f);
            return true;
        }
        default:
            return false;
    }
}

engine::ScreenMapping SdlInput::Mapping() const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // The window's own size stands in, should the query below leave these untouched.
    int drawableWidth = windowWidth;
    int drawableHeight = windowHeight;
    // What is drawn into: the renderer's output when there is one, else the window's pixels.
    if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) {
        SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight);
    } else {
        SDL_GetWindowSizeInPixels(window_, &drawableWidth, &drawableHeight);
    }
    return engine::ScreenMapping(windowWidth, windowHeight, drawableWidth, drawableHeight);
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            // Touches arrive as fingers too; their mouse copies would press twice.
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return true;
            const engine::Vector2 at = Mapping().WindowToCanvas(
                {static_cast<float>(button.x), static_cast<float>(button.y)});
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input_.PointerDown(engine::Input::kMousePointer, at);
            } else {
                input_.PointerUp(engine::Input::kMousePointer, at);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            // The same filter as for the buttons: the finger's own motion event already moves its
            // pointer. Real mouse motion is passed on whether or not a button is held.
            if (motion.which == SDL_TOUCH_MOUSEID) return true;
            input_.PointerMove(engine::Input::kMousePointer,
                               Mapping().WindowToCanvas(
                                   {static_cast<float>(motion.x), static_cast<float>(motion.y)}));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_WINDOWEVENT:
            return HandleWindow(event.window);
        // On phones the app leaves and returns by these events, which lead to the same calls as
        // minimising and restoring a window.
        case SDL_APP_WILLENTERBACKGROUND:
            input_.Minimized();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            input_.Restored();
            return true;
        case SDL_QUIT:
            input_.RequestQuit();
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return HandlePad(event);
        default:
            return false;
    }
}

bool SdlInput::HandleKey(const SDL_KeyboardEvent& event) {
    // Tested before the repeat check, so presses, repeats and releases of F11 all go back to the
    // app.
    if (event.keysym.sym == SDLK_F11) return false;
    // A held key repeats; one press is one swipe or one key event.
    if (event.repeat != 0) return true;
    // The name comes from the key's symbol, which follows the keyboard layout, not from its place
    // on the board. SDL gives an empty name for keys it cannot name, and those are dropped.
    const char* name = SDL_GetKeyName(event.keysym.sym);
    if (name == nullptr || name[0] == '\0') return true;
    if (event.type == SDL_KEYDOWN) {
        input_.KeyDown(name);
    } else {
        input_.KeyUp(name);
    }
    return true;
}

bool SdlInput::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.FocusLost();
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input_.FocusGained();
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            input_.Minimized();
            return true;
        // Restored and maximised both end a minimise; the service ignores them otherwise.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            input_.Restored();
            return true;
        // Resizes, moves and the like are left to the app.
        default:
            return false;
    }
}

// A finger is matched by touch device and finger id together, as ids are only distinct within one
// device. New pointers count up and are not reused: if fingers 1 and 2 are down and the first
// lifts and lands again, it becomes 3.
int64_t SdlInput::PointerOf(const SDL_TouchFingerEvent& event, bool begin) {
    for (const Finger& finger : fingers_) {
        if (finger.touch == event.touchId && finger.finger == event.fingerId) return finger.pointer;
    }
    if (!begin) return -1;
    fingers_.push_back({event.touchId, event.fingerId, nextFingerPointer_++});
    return fingers_.back().pointer;
}

void SdlInput::Forget(const SDL_TouchFingerEvent& event) {
    std::erase_if(fingers_, [&](const Finger& finger) {
        return finger.touch == event.touchId && finger.finger == event.fingerId;
    });
}

bool SdlInput::HandleFinger(const SDL_TouchFingerEvent& event) {
    const engine::Vector2 at = Mapping().NormalizedToCanvas({event.x, event.y});
    const int64_t pointer = PointerOf(event, event.type == SDL_FINGERDOWN);
    // A motion or release without a known touch ends here, so -1 never reaches the input service.
    if (pointer < 0) return true;
    if (event.type == SDL_FINGERDOWN) {
        input_.PointerDown(pointer, at);
    } else if (event.type == SDL_FINGERMOTION) {
        input_.PointerMove(pointer, at);
    } else {
        input_.PointerUp(pointer, at);
        // Done after the release has been passed on. Were the entry kept, a later touch with the
        // same SDL finger id would carry on under the old pointer.
        Forget(event);
    }
    return true;
}

}  // namespace platform
