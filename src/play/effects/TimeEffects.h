#pragma once
// The game's own time scale while an effect holds it: a hit-stop freezes the field for a few
// frames, a slow-down lets a loss sink in. The slowest effect running wins; when none runs the
// scale is 1. A pause stops the game over whatever this says, and resuming finds it again.
// Effects last in real time, so a pause taken during a hit-stop lets it end.

#include "engine/core/Component.h"

class TimeEffects : public engine::Component {
public:
    ENGINE_CLONEABLE(TimeEffects)

    // Game time stands still for `seconds` of real time.
    void HitStop(double seconds);
    // Game time runs at `scale` for `seconds` of real time.
    void SlowDown(float scale, double seconds);
    // Every effect ends: the scale is 1 from the next frame.
    void Clear();

    // The scale the running effects ask for now.
    float Scale() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    double hitStopUntil_ = -1;
    double slowUntil_ = -1;
    float slowScale_ = 1;
    float applied_ = 1;
};
