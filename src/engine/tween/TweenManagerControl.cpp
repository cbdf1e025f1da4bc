// The tween manager's controls: by target, through tween and sequence handles, and the
// building of sequences.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// NaN fails the first test and infinity the second. Zero passes, which SetTimeScale relies on as
// well as the delays and intervals.
bool ValidSeconds(float seconds) {
    return seconds >= 0 && std::isfinite(seconds);
}

}  // namespace

// ---- By target ----------------------------------------------------------------------------

template <class Match>
int TweenManager::KillWhere(Match match) {
    // Keeps freed slots out of reuse until the walk is over, so no slot is cleared or handed out
    // while the loop is still reading the deque.
    Busy busy(*this);
    int count = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // Sequences have no target to match. Tweens inside them do and are not skipped: Free turns
        // those inert, and they count like the others.
        if (slot.id == 0 || slot.isSequence) continue;
        Component* target = slot.target.Get();
        if (target == nullptr || !match(slot, *target)) continue;
        Free(static_cast<int>(i));
        ++count;
    }
    return count;
}

int TweenManager::Kill(const Component* target) {
    if (target == nullptr) return 0;
    return KillWhere([target](const Slot&, const Component& t) { return &t == target; });
}

int TweenManager::Kill(const Component* target, const TweenProperty& property) {
    if (target == nullptr) return 0;
    // The property is compared by address, so two properties with the same name are still
    // different ones.
    return KillWhere([target, &property](const Slot& slot, const Component& t) {
        return &t == target && slot.property == &property;
    });
}

void TweenManager::KillObject(const GameObject* object) {
    if (object == nullptr) return;
    const Transform* root = object->transform();
    // Only tweens are matched, so a sequence whose tweens all belong to the object is not itself
    // ended; it goes on with inert steps.
    KillWhere([root](const Slot&, const Component& t) {
        return t.gameObject() != nullptr && t.gameObject()->transform()->IsChildOf(root);
    });
}

namespace {

// Slot is private to TweenManager and cannot be named in this free function, so the container type
// is deduced; the lambdas passed in come from member functions, which may name it. The count is of
// tweens matched, including those already in the wanted state.
template <class Slots, class Match>
int SetPaused(Slots& slots, bool paused, Match match) {
    int count = 0;
    for (auto& slot : slots) {
        if (slot.id == 0 || slot.isSequence || !match(slot)) continue;
        slot.paused = paused;
        ++count;
    }
    return count;
}

}  // namespace

int TweenManager::Pause(const Component* target) {
    // A tween whose target has been destroyed also yields null from Get, so a null argument would
    // match it without this check.
    if (target == nullptr) return 0;
    return SetPaused(slots_, true, [&](const Slot& s) {
        // Nested tweens are left out because their sequence holds the pause that matters; a kill
        // by target does reach them.
        return s.state == SlotState::Live && s.target.Get() == target;
    });
}

int TweenManager::Pause(const Component* target, const TweenProperty& property) {
    if (target == nullptr) return 0;
    return SetPaused(slots_, true, [&](const Slot& s) {
        return s.state == SlotState::Live && s.target.Get() == target && s.property == &property;
    });
}

int TweenManager::Play(const Component* target) {
    if (target == nullptr) return 0;
    return SetPaused(slots_, false, [&](const Slot& s) {
        return s.state == SlotState::Live && s.target.Get() == target;
    });
}

int TweenManager::Play(const Component* target, const TweenProperty& property) {
    if (target == nullptr) return 0;
    return SetPaused(slots_, false, [&](const Slot& s) {
        return s.state == SlotState::Live && s.target.Get() == target && s.property == &property;
    });
}

bool TweenManager::IsTweening(const Component* target) const {
    if (target == nullptr) return false;
    // Tests only that the tween has not ended, so one that is paused, waiting for its delay or
    // part of a sequence counts too.
    return std::any_of(slots_.begin(), slots_.end(), [target](const Slot& s) {
        return s.id != 0 && !s.isSequence && s.target.Get() == target;
    });
}

bool TweenManager::IsTweening(const Component* target, const TweenProperty& property) const {
    if (target == nullptr) return false;
    return std::any_of(slots_.begin(), slots_.end(), [target, &property](const Slot& s) {
        return s.id != 0 && !s.isSequence && s.target.Get() == target && s.property == &property;
    });
}

int TweenManager::ActiveCount() const {
    // A sequence counts once however many tweens it holds: one with three appended tweens adds 1,
    // since those are Nested.
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
        return s.id != 0 && s.state == SlotState::Live;
    }));
}

// ---- Through handles ----------------------------------------------------------------------

TweenManager::Slot* TweenManager::Find(const Tween& handle) {
    // Ended slots have id 0, so an unset handle must be turned away before the ids are compared.
    // The range test covers a handle made by another manager with more slots.
    if (handle.id_ == 0 || handle.slot_ < 0 || handle.slot_ >= static_cast<int>(slots_.size())) {
        return nullptr;
    }
    Slot& slot = slots_[handle.slot_];
    // Ids are not given out twice. If slot 3 held id 7 and now holds id 12, the old handle still
    // asks for 7 and finds nothing.
    return slot.id == handle.id_ ? &slot : nullptr;
}

const TweenManager::Slot* TweenManager::Find(const Tween& handle) const {
    return const_cast<TweenManager*>(this)->Find(handle);
}

void TweenManager::SetEase(const Tween& handle, Ease ease) {
    if (Slot* slot = Find(handle)) slot->ease = ease;
}

void TweenManager::SetDelay(const Tween& handle, float seconds) {
    Slot* slot = Find(handle);
    if (slot == nullptr) return;
    if (!ValidSeconds(seconds)) {
        Log::Error("A tween delay must be zero seconds or more, not " + Text(seconds));
        return;
    }
    // Clearing begun makes the tween take its start value afresh once the delay is over. The
    // fields are set before Write because the setter is user code that may use or kill this tween,
    // and nothing reads the slot afterwards.
    if (slot->appliedAtCreation && seconds > 0) {
        // Written at creation, yet meant to wait: put the start back and begin later.
        Busy busy(*this);
        slot->appliedAtCreation = false;
        slot->begun = false;
        slot->delay = seconds;
        Write(*slot, slot->start);
        return;
    }
    if (slot->begun) {
        Log::Error("A delay given to a tween that has begun has no effect");
        return;
    }
    slot->delay = seconds;
}

void TweenManager::SetLoops(const Tween& handle, int runs, LoopType type) {
    Slot* slot = Find(handle);
    if (slot == nullptr || slot->isSequence) return;
    if (runs == 0) runs = 1;
    // Any negative count is stored as -1. Endless runs are refused where they could never end:
    // with zero duration no time passes per run, and in a sequence the steps behind the tween
    // would not get their turn. Both fall back to one run.
    if (runs < 0) {
        runs = -1;
        if (slot->duration <= 0 || slot->state == SlotState::Nested) {
            Log::Error(slot->duration <= 0
                           ? "A tween of zero duration cannot loop without end; it runs once"
                           : "A tween in a sequence cannot loop without end; it runs once");
            runs = 1;
        }
    }
    slot->runs = runs;
    slot->loopType = type;
    // The end value was already written at creation, but the new loops may finish on another
    // value, so the final one is worked out and written again.
    if (slot->appliedAtCreation) {
        Busy busy(*this);
        Write(*slot, FinalValue(*slot));
    }
}

void TweenManager::SetRelative(const Tween& handle, bool relative) {
    Slot* slot = Find(handle);
    if (slot == nullptr || slot->isSequence || slot->relative == relative) return;
    if (slot->appliedAtCreation) {
        Busy busy(*this);
        slot->relative = relative;
        // start was read before the end was written, so it still holds the original value. With
        // start 3 and given 5, turning relative on writes 8 and turning it off again writes 5.
        slot->end = relative ? slot->start + slot->given : slot->given;
        Write(*slot, FinalValue(*slot));
        return;
    }
    // The end was fixed when the tween began, so changing the flag now could not alter it.
    if (slot->begun) {
        Log::Error("Relative mode given to a tween that has begun has no effect");
        return;
    }
    slot->relative = relative;
}

void TweenManager::SetRealTime(const Tween& handle, bool realTime) {
    if (Slot* slot = Find(handle)) slot->realTime = realTime;
}

void TweenManager::SetTimeScale(const Tween& handle, float scale) {
    Slot* slot = Find(handle);
    if (slot == nullptr) return;
    // A scale of 0 is allowed and holds the tween where it is, as each frame's time is multiplied
    // by it.
    if (!ValidSeconds(scale)) {
        Log::Error("A tween time scale must be zero or more, not " + Text(scale));
        return;
    }
    slot->timeScale = scale;
}

void TweenManager::SetCompletion(const Tween& handle, std::function<void()> completion) {
    if (Slot* slot = Find(handle)) slot->onComplete = std::move(completion);
}

void TweenManager::Pause(const Tween& handle) {
    Slot* slot = Find(handle);
    // A tween in a sequence is left alone here and in Play, which keeps its own paused flag at the
    // false that Append gave it.
    if (slot != nullptr && slot->state == SlotState::Live) slot->paused = true;
}

void TweenManager::Play(const Tween& handle) {
    Slot* slot = Find(handle);
    if (slot != nullptr && slot->state == SlotState::Live) slot->paused = false;
}

void TweenManager::Kill(const Tween& handle) {
    if (Find(handle) == nullptr) return;
    // With this scope the slot is reclaimed through ReclaimDeferred, so a capture whose
    // destruction kills more tweens adds them to the queue instead of reclaiming them in the
    // middle of this one.
    Busy busy(*this);
    Free(handle.slot_);
}

bool TweenManager::IsActive(const Tween& handle) const {
    return Find(handle) != nullptr;
}

bool TweenManager::IsPlaying(const Tween& handle) const {
    const Slot* slot = Find(handle);
    return slot != nullptr && !slot->paused;
}

float TweenManager::TimeScale(const Tween& handle) const {
    const Slot* slot = Find(handle);
    return slot != nullptr ? static_cast<float>(slot->timeScale) : 0.0f;
}

float TweenManager::Elapsed(const Tween& handle, bool includeLoops) const {
    const Slot* slot = Find(handle);
    // A zero-duration tween has had its value written but has not been through an update, so no
    // time has passed for it.
    if (slot == nullptr || slot->appliedAtCreation) return 0;
    if (slot->isSequence || !includeLoops) return static_cast<float>(slot->runElapsed);
    // After 2 full runs of 0.5 s and 0.2 s of the third, this gives 1.2; without loops the caller
    // gets 0.2.
    return static_cast<float>(static_cast<double>(slot->completedRuns) * slot->duration +
                              slot->runElapsed);
}

float TweenManager::Duration(const Tween& handle, bool includeLoops) const {
    const Slot* slot = Find(handle);
    if (slot == nullptr) return 0;
    if (slot->isSequence) return static_cast<float>(SequenceDuration(*slot));
    if (!includeLoops) return static_cast<float>(slot->duration);
    // Must come before the product, where the stored -1 would give a negative length. Three runs
    // of 0.5 s give 1.5.
    if (slot->runs < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(slot->duration * slot->runs);
}

// ---- Building sequences -------------------------------------------------------------------

TweenManager::Slot* TweenManager::OpenSequence(const Sequence& sequence, const char* what) {
    // Shared gate for the three append calls. A stale handle gives null without a message, while a
    // sequence that has begun is reported, with `what` filling in the refused action.
    Slot* slot = Find(sequence.AsTween());
    if (slot == nullptr || !slot->isSequence) return nullptr;
    if (slot->begun) {
        Log::Error(std::string("Cannot ") + what + " a sequence that has started");
        return nullptr;
    }
    return slot;
}

// Adds the step at the tail, so steps keep the order of the append calls. The step's own next has
// to be -1 already, which holds for new steps and for those Reclaim has reset.
void TweenManager::Link(Slot& sequence, int step) {
    if (sequence.lastStep >= 0) {
        steps_[sequence.lastStep].next = step;
    } else {
        sequence.firstStep = step;
    }
    sequence.lastStep = step;
}

void TweenManager::Append(const Sequence& sequence, const Tween& tween) {
    Slot* owner = OpenSequence(sequence, "append a tween to");
    if (owner == nullptr) return;
    Slot* child = Find(tween);
    if (child == nullptr || child->isSequence) {
        Log::Error("Only a tween that is still active can be appended to a sequence");
        return;
    }
    if (child->state == SlotState::Nested) {
        Log::Error("A tween can be in one sequence only");
        return;
    }
    // A zero-duration tween is marked begun at creation, so it is let through; its early write is
    // taken back below.
    if (child->begun && !child->appliedAtCreation) {
        Log::Error("A tween that has begun on its own cannot be appended to a sequence");
        return;
    }
    if (child->runs < 0) {
        Log::Error("A tween in a sequence cannot loop without end; it runs once");
        child->runs = 1;
    }
    const int step = AllocateStep();
    steps_[step].kind = StepKind::Tween;
    // The index alone is enough, without the id: while the tween is Nested, Free does not release
    // its slot, so it stays this tween's until the sequence is reclaimed.
    steps_[step].tween = tween.slot_;
    Link(*owner, step);
    // From here Update passes over the tween's own entry in order_ and then drops it, so the tween
    // is not advanced twice.
    child->state = SlotState::Nested;
    // Play no longer reaches a Nested tween, so a pause set earlier could not be lifted.
    child->paused = false;
    if (child->appliedAtCreation) {
        // It plays again when its turn comes; until then the property keeps its value.
        Busy busy(*this);
        child->appliedAtCreation = false;
        child->begun = false;
        // Comes last, after the step is linked and the flags are set, because the setter may call
        // back into the manager.
        Write(*child, child->start);
    }
}

void TweenManager::AppendInterval(const Sequence& sequence, float seconds) {
    // Checked before the step is allocated, so a refused interval leaves the sequence as it was.
    // Zero is accepted.
    if (!ValidSeconds(seconds)) {
        Log::Error("A sequence interval must be zero seconds or more, not " + Text(seconds));
        return;
    }
    Slot* owner = OpenSequence(sequence, "append an interval to");
    if (owner == nullptr) return;
    const int step = AllocateStep();
    steps_[step].kind = StepKind::Interval;
    steps_[step].duration = seconds;
    Link(*owner, step);
}

void TweenManager::AppendCallback(const Sequence& sequence, std::function<void()> call) {
    Slot* owner = OpenSequence(sequence, "append a callback to");
    if (owner == nullptr) return;
    const int step = AllocateStep();
    steps_[step].kind = StepKind::Callback;
    // The step owns the function until Reclaim resets it, so whatever the function captures lives
    // as long as the sequence's slot is held.
    steps_[step].call = std::move(call);
    Link(*owner, step);
}

}  // namespace engine
