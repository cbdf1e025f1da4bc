#pragma once
// A player for headless runs that acts only through swipe names: in play it slides the piece to
// the lane of the block nearest the finish line, in the bonus stage to the lowest pickup.

#include "app/SlidePlanner.h"

class GreedyBot {
public:
    // One look at the field, and at most one swipe; call it once a frame.
    void Step();

    int Swipes() const { return swipes_; }

private:
    SlidePlanner planner_;
    int swipes_ = 0;
};
