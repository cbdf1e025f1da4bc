/*
 * Turns SDL events into calls on the engine's input service. Handle either deals with an event on
 * the spot (mouse, app state, quit) or passes it to the finger, key or window handler. Pointer
 * positions go through a Mapping built afresh for the event, so a resized window needs no
 * bookkeeping. The fingers are the state kept between events: a touch gets a pointer number when
 * it goes down, keeps it while moving and loses it when lifted.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace platform {

SdlInput::SdlInput(engine::Input& input, SDL_Window* window) : input_(input), window_(window) {
    fingers_.reserve(10);
}

engine::ScreenMapping SdlInput::Mapping() const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // The window's size stands in for the drawable's should a query below leave these alone, which
    // makes the scale one to one. On a HiDPI screen a window of 540 by 960 points may have 1080 by
    // 1920 pixels, and the mapping needs both pairs.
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
        case SDL_APP_WILLENTERBACKGROUND:
            input_.Minimized();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            input_.Restored();
            return true;
        case SDL_QUIT:
            input_.RequestQuit();
            return true;
        default:
            return false;
    }
}

bool SdlInput::HandleKey(const SDL_KeyboardEvent& event) {
    // Tested before the repeat check, so F11's repeats are left to the app just like its press and
    // release.
    if (event.keysym.sym == SDLK_F11) return false;
    // A held key repeats; one press is one swipe or one key event.
    if (event.repeat != 0) return true;
    const char* name = SDL_GetKeyName(event.keysym.sym);
    // SDL gives an empty name to a key it cannot name. Such a key counts as handled but never
    // reaches the service, which is told keys by name.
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
        default:
            return false;
    }
}

// Matches touch device and finger id together, as an id belongs to its device. Numbers count up
// and are not reused: two fingers get 1 and 2, and the first, lifted and put down again, gets 3.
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
    // A move or lift of a finger whose press was not seen ends here, so the service gets neither
    // without a press before it.
    if (pointer < 0) return true;
    if (event.type == SDL_FINGERDOWN) {
        input_.PointerDown(pointer, at);
    } else if (event.type == SDL_FINGERMOTION) {
        input_.PointerMove(pointer, at);
    } else {
        input_.PointerUp(pointer, at);
        Forget(event);
    }
    return true;
}

}  // namespace platform
