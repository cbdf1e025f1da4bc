#pragma once
// A game controller was connected or removed. A game in play pauses when its controller goes,
// as it does when the window loses focus.

namespace engine {

struct PadEvent {
    bool connected = true;
};

}  // namespace engine
