#pragma once
// Names one sequence: tweens, pauses and calls played one after another, with a completion of
// its own. Appended tweens are driven by the sequence (its time scale and time kind, not
// theirs), each taking its start value when its turn comes. Build it in the call that makes
// it; it starts at the next update. A handle to an ended sequence does nothing.

#include <cstdint>
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence {
public:
    Sequence() = default;

    bool IsSet() const { return id_ != 0; }
    bool IsActive() const;
    bool IsPlaying() const;

    // The tween must be new: not yet begun, not in another sequence.
    Sequence Append(Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> call) const;

    Sequence SetDelay(float seconds) const;
    Sequence SetRealTime(bool realTime = true) const;
    Sequence SetTimeScale(float scale) const;
    Sequence OnComplete(std::function<void()> completion) const;

    float TimeScale() const;
    float Elapsed() const;
    float Duration() const;

    void Pause() const;
    void Play() const;
    // Ends the sequence and the tweens in it, without completions.
    void Kill() const;

    void Reset() { *this = Sequence(); }
    bool operator==(const Sequence&) const = default;

private:
    friend class TweenManager;
    Sequence(int slot, uint64_t id) : slot_(slot), id_(id) {}
    Tween AsTween() const { return Tween(slot_, id_); }

    int slot_ = -1;
    uint64_t id_ = 0;
};

}  // namespace engine
