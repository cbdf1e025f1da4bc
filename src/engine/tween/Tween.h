#pragma once
// Names one tween made by the tween manager. Options are set on it right after it is made,
// each call returning the handle again (Tweens::Move(t, p, 1).SetEase(Ease::OutCubic)...).
// A handle outlives its tween safely: once the tween has finished or been killed, every call
// through the handle does nothing, even after its slot has gone to a later tween.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenManager;

class Tween {
public:
    Tween() = default;

    // True if the handle was ever given a tween (which may have ended since).
    bool IsSet() const { return id_ != 0; }
    // Waiting for its delay, running or paused; false once finished or killed.
    bool IsActive() const;
    // Active and not paused. A tween in a sequence follows its sequence: pause, play and time
    // options go to the sequence, while ease, loops, relative mode and completion stay its own.
    bool IsPlaying() const;

    Tween SetEase(Ease ease) const;
    // Seconds of the tween's own time before it begins and takes its start value.
    Tween SetDelay(float seconds) const;
    // Total runs (1 = once; -1 or any negative = without end), restarting or going back.
    Tween SetLoops(int runs, LoopType type = LoopType::Restart) const;
    // The end becomes the start plus the given value, taken when the tween begins.
    Tween SetRelative(bool relative = true) const;
    // Real time ignores the global time scale and goes on while the game is paused.
    Tween SetRealTime(bool realTime = true) const;
    // The tween's own speed factor; for game time it multiplies the global time scale. It may
    // change at any time: the tween goes on from where it is, at the new rate.
    Tween SetTimeScale(float scale) const;
    // Runs once, after the last update has written the exact end value; never after a kill.
    Tween OnComplete(std::function<void()> completion) const;

    // 0 for a tween that is not active.
    float TimeScale() const;
    // Seconds of the tween's own time since it began (its delay not counted), all runs or the
    // current one; 0 for a tween that is not active.
    float Elapsed(bool includeLoops = true) const;
    // The length of one run or of all of them (infinite for endless loops).
    float Duration(bool includeLoops = true) const;

    void Pause() const;
    void Play() const;
    // Stops the tween where it is, without its completion.
    void Kill() const;

    void Reset() { *this = Tween(); }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(int slot, uint64_t id) : slot_(slot), id_(id) {}

    int slot_ = -1;
    uint64_t id_ = 0;
};

}  // namespace engine
