// The tween manager's stepping: reading and writing a tween's property, and advancing tweens and
// sequences through their delays, runs and steps.

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Delays, intervals and runs all end by this one test, so they agree on when a time counts as up.
bool Reached(double elapsed, double target) {
    return FrameClock::Reached(elapsed, target);
}

// User code (getters, setters, completions) must not throw out of the frame: an exception is
// logged and the call counts as failed.
template <class Call>
bool RunGuarded(const char* what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + " threw: " + error.what());
    } catch (...) {
        Log::Error(std::string(what) + " threw");
    }
    return false;
}

}  // namespace

// ---- Reading and writing the property -----------------------------------------------------

bool TweenManager::Read(Slot& slot, TweenValue& out) {
    Component* target = slot.target.Get();
    // A target that is gone fails the read before any user code runs, and out keeps its old value,
    // as it also does when the getter throws.
    if (target == nullptr) return false;
    // The slot's own getter goes first; without one the property must have accessors, since a
    // name-only TweenProperty holds a null reader.
    return RunGuarded("A tween getter",
                      [&] { out = slot.getter ? slot.getter() : slot.property->Read()(*target); });
}

bool TweenManager::Write(Slot& slot, const TweenValue& value) {
    Component* target = slot.target.Get();
    if (target == nullptr) return false;
    return RunGuarded("A tween setter", [&] {
        if (slot.setter) {
            slot.setter(value);
        } else {
            slot.property->Write()(*target, value);
        }
    });
}

// Fixes both ends of the tween from what the property reads now. AdvanceTween calls it once, after
// the delay, so changes made while waiting are included.
bool TweenManager::TakeStart(Slot& slot) {
    TweenValue start;
    if (!Read(slot, start)) return false;
    // Lerp and operator+ loop over the left operand's count, so both sides must use the same
    // number of components.
    if (start.count != slot.given.count) {
        Log::Error(std::string("A tween of \"") + slot.property->Name() + "\" read " +
                   std::to_string(start.count) + " values but was given " +
                   std::to_string(slot.given.count));
        return false;
    }
    slot.start = start;
    // A relative tween adds what it was given to the start: reading 90 with -360 given ends at
    // -270.
    slot.end = slot.relative ? start + slot.given : slot.given;
    return true;
}

TweenValue TweenManager::FinalValue(const Slot& slot) const {
    // An even number of yoyo runs ends where it began: 2 runs go out and back, 3 end at the far
    // side.
    const bool backHome = slot.loopType == LoopType::Yoyo && slot.runs > 0 && slot.runs % 2 == 0;
    return backHome ? slot.start : slot.end;
}

TweenValue TweenManager::CurrentValue(const Slot& slot) const {
    // The fallback of 1 avoids dividing by zero and puts a tween without length at its end.
    const double t = slot.duration > 0 ? slot.runElapsed / slot.duration : 1.0;
    // A yoyo's way back plays the way out backwards, ease included.
    const bool back = slot.loopType == LoopType::Yoyo && slot.completedRuns % 2 == 1;
    return TweenValue::Lerp(slot.start, slot.end, EaseValue(slot.ease, back ? 1 - t : t));
}

double TweenManager::TotalDuration(const Slot& slot) const {
    if (slot.isSequence) return slot.delay + SequenceDuration(slot);
    // A run count of zero or less counts as one run here.
    return slot.delay + slot.duration * std::max(slot.runs, 1);
}

// Walks the linked steps until a negative index. Callbacks take no time; an interval of 0.5 and a
// tween with delay 0.2 and two runs of 1 give 2.7.
double TweenManager::SequenceDuration(const Slot& slot) const {
    double total = 0;
    for (int step = slot.firstStep; step >= 0; step = steps_[step].next) {
        const Step& entry = steps_[step];
        if (entry.kind == StepKind::Interval) total += entry.duration;
        if (entry.kind == StepKind::Tween) total += TotalDuration(slots_[entry.tween]);
    }
    return total;
}

// Returns true once the delay is over and cuts dt down to the time left for the run. With delay
// 0.5, 0.4 already waited and dt 0.25, the run gets 0.15.
bool TweenManager::WaitDelay(Slot& slot, double& dt) {
    if (slot.delay <= 0) return true;
    slot.delayElapsed += dt;
    if (!Reached(slot.delayElapsed, slot.delay)) return false;
    dt = std::max(0.0, slot.delayElapsed - slot.delay);
    slot.delayElapsed = slot.delay;
    return true;
}

TweenManager::Progress TweenManager::AdvanceTween(int index, double dt, double& leftover,
                                                  bool nested) {
    Slot& slot = slots_[index];
    const uint64_t id = slot.id;
    leftover = 0;
    // A tween on its own that user code killed meanwhile is left alone; one in a sequence just
    // stops writing.
    auto killed = [&] {
        return !nested && slot.id != id;
    };
    // A lone tween gives its slot back. One in a sequence turns inert instead: it keeps its time
    // but reads and writes nothing, so later steps still start on schedule.
    auto lose = [&] {
        if (nested) {
            slot.id = 0;
            slot.inert = true;
        } else {
            Free(index);
        }
    };

    if (!slot.begun) {
        if (!WaitDelay(slot, dt)) return Progress::Running;
        // Set before the getter runs, so the start is taken only once.
        slot.begun = true;
        if (!slot.inert) {
            const bool ok = TakeStart(slot);
            // Checked before ok: if the getter killed this tween and then failed, lose() would
            // free the index a second time.
            if (killed()) return Progress::Gone;
            if (!ok) {
                lose();
                if (!nested) return Progress::Gone;
            }
        }
    }

    bool finished = false;
    if (slot.duration <= 0) {
        finished = true;
        leftover = dt;
        slot.completedRuns = std::max(slot.runs, 1);
    } else {
        slot.runElapsed += dt;
        if (Reached(slot.runElapsed, slot.duration)) {
            // A long frame can pass several runs at once. The tolerance makes a run that stops a
            // hair short of its duration count as 1, not 0.
            const double passed =
                std::floor((slot.runElapsed + FrameClock::kTolerance) / slot.duration);
            // Loops cut below the runs already made (SetLoops mid-run) end with this run.
            const double left = std::max(
                1.0, static_cast<double>(slot.runs) - static_cast<double>(slot.completedRuns));
            // With duration 0.5, 3 runs of which 1 is made, and 1.2 elapsed, passed and left are
            // both 2: the tween finishes with 0.2 left over. A run count of zero or less never
            // finishes here.
            if (slot.runs > 0 && passed >= left) {
                finished = true;
                leftover = std::max(0.0, slot.runElapsed - left * slot.duration);
                slot.completedRuns = slot.runs;
                slot.runElapsed = 0;
            } else {
                slot.completedRuns += static_cast<int64_t>(passed);
                // The remainder is kept, so looping does not drift from the clock.
                slot.runElapsed = std::max(0.0, slot.runElapsed - passed * slot.duration);
            }
        }
    }

    if (!slot.inert) {
        // The last update writes the exact end, never start + change x 1.
        const bool ok = Write(slot, finished ? FinalValue(slot) : CurrentValue(slot));
        if (killed()) return Progress::Gone;
        if (!ok) {
            lose();
            if (!nested) return Progress::Gone;
        }
    }
    return finished ? Progress::Finished : Progress::Running;
}

// Plays as many steps as dt covers, handing each step's unused time to the next. The id is
// compared again after each call that can run user code, because that code may kill the sequence.
TweenManager::Progress TweenManager::AdvanceSequence(int index, double dt) {
    Slot& sequence = slots_[index];
    const uint64_t id = sequence.id;
    if (!sequence.begun) {
        if (!WaitDelay(sequence, dt)) return Progress::Running;
        sequence.begun = true;
        sequence.currentStep = sequence.firstStep;
        sequence.stepElapsed = 0;
    }
    double remaining = dt;
    while (sequence.currentStep >= 0) {
        Step& step = steps_[sequence.currentStep];
        if (step.kind == StepKind::Interval) {
            // With 0.2 of a 0.25 interval waited and 0.1 remaining, need is 0.05 and the next step
            // receives the other 0.05.
            const double need = step.duration - sequence.stepElapsed;
            if (!Reached(remaining, need)) {
                sequence.stepElapsed += remaining;
                sequence.runElapsed += remaining;
                return Progress::Running;
            }
            sequence.runElapsed += std::max(0.0, need);
            remaining = std::max(0.0, remaining - need);
        } else if (step.kind == StepKind::Callback) {
            if (step.call) RunGuarded("A sequence callback", step.call);
            if (sequence.id != id) return Progress::Gone;
        } else {
            double left = 0;
            // A nested advance never returns Gone, so anything but Finished means the step needs
            // more frames. A finished tween has already written its final value, which the next
            // step's tween then reads as its start.
            const Progress progress = AdvanceTween(step.tween, remaining, left, true);
            if (sequence.id != id) return Progress::Gone;
            if (progress != Progress::Finished) {
                sequence.runElapsed += remaining;
                return Progress::Running;
            }
            sequence.runElapsed += remaining - left;
            remaining = left;
            Slot& child = slots_[step.tween];
            // Taken before the id is cleared below. A child that was lost on the way has id 0 and
            // is inert, so its completion does not run.
            const bool report = child.id != 0 && !child.inert;
            // Cleared before the completion, so the child already counts as ended when its own
            // completion looks for it.
            child.id = 0;
            child.inert = true;
            if (report && child.onComplete) {
                RunGuarded("A tween completion", child.onComplete);
                if (sequence.id != id) return Progress::Gone;
            }
        }
        sequence.currentStep = step.next;
        sequence.stepElapsed = 0;
    }
    return Progress::Finished;
}

void TweenManager::Complete(int index) {
    Slot& slot = slots_[index];
    // Ended before its completion runs: a completion that kills or queries its own tween, or
    // returns its object to the pool, finds nothing left to touch. The slot (and so the
    // function running now) is reused only after the update.
    Free(index);
    if (slot.onComplete) RunGuarded("A tween completion", slot.onComplete);
}

}  // namespace engine
