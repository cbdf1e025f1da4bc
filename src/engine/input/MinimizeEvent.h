#pragma once
// The window was minimised (or the app sent to the background) or brought back.

namespace engine {

struct MinimizeEvent {
    bool minimized = true;
};

}  // namespace engine
