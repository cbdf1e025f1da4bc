#pragma once
// Hands SDL's input to the engine's input service: the mouse's left button and motion, touch
// fingers, keys by name, window focus and minimise events (and the app going to the background),
// and the window's close. Positions become canvas pixels through the letterboxed 9:16 view of
// the drawable; mouse coordinates are window points, which a HiDPI drawable outnumbers. Game
// controllers go through SDL's game controller API: each is opened as it is connected (those
// present at start included) and closed as it goes; buttons and the left stick go by PadNames.

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/ScreenMapping.h"

namespace engine {
class Input;
}

namespace platform {

class SdlInput {
public:
    SdlInput(engine::Input& input, SDL_Window* window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one event to the input service. False for what it leaves to the app: F11
    // (fullscreen) and anything that is not input.
    bool Handle(const SDL_Event& event);

    // The window's current mapping to the canvas.
    engine::ScreenMapping Mapping() const;

private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int64_t pointer;
    };

    bool HandleWindow(const SDL_WindowEvent& event);
    bool HandleKey(const SDL_KeyboardEvent& event);
    bool HandleFinger(const SDL_TouchFingerEvent& event);
    bool HandlePad(const SDL_Event& event);
    // The pointer of a finger: a new one on its first touch, none (-1) for one never seen.
    int64_t PointerOf(const SDL_TouchFingerEvent& event, bool begin);
    void Forget(const SDL_TouchFingerEvent& event);

    engine::Input& input_;
    SDL_Window* window_;
    std::vector<Finger> fingers_;
    // Open controllers, by joystick instance id.
    std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> pads_;
    bool padsStarted_ = false;
    // The left stick's last position handed on, in tenths: a resting stick's jitter is no
    // input (nor a record line).
    int stickTenths_[2] = {0, 0};
    int64_t nextFingerPointer_ = 1;
};

}  // namespace platform
