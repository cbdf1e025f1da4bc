#pragma once
// Plays the tutorial as a player would, from what is on screen: it presses a button once it has
// been shown for a moment, and when the pointing hand shows a block it drags its finger across
// the field towards that block's lane, one slide at a time.

#include <cstdint>
#include <string>

#include "app/bots/SlidePlanner.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
}

class TutorialBot {
public:
    // How long a button is shown before the bot presses it: time to read the bubble.
    static constexpr double kReadingSeconds = 0.5;
    // The finger's own pointer, apart from the mouse's.
    static constexpr int64_t kFinger = 11;

    // Called before each frame: feeds the next press, move or release to the input service.
    void Step();

    int Clicks() const { return clicks_; }
    // The button a player would press next, or null.
    static engine::Button* ShownButton();
    int Swipes() const { return swipes_; }

private:
    enum class Gesture { None, ClickUp, DragMove, DragUp, Settle };

    bool StartSwipe();

    SlidePlanner planner_;
    Gesture gesture_ = Gesture::None;
    engine::Vector2 from_;
    engine::Vector2 to_;
    engine::Ref<engine::Button> seen_;
    double seenSince_ = 0;
    int clicks_ = 0;
    int swipes_ = 0;
};
