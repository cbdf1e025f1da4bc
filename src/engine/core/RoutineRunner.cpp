/*
 * Keeps started coroutines in reusable slots and steps them from frame to frame. Start takes over
 * the coroutine frame, fills a slot and runs the first Step; a co_await inside it comes back
 * through SetWait, which records the wait, and ResumeReady or ResumeEndOfFrame steps the slot
 * again once that is over. Finish frees a slot and raises its generation, so old handles stop
 * matching. Steps can start or stop other routines, hence the snapshots, the iterating_ count and
 * the delayed Compact.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {
void SetWait(Routine::Handle routine, WaitKind kind, double seconds,
             std::function<bool()> condition, RoutineHandle other) {
    RoutineRunner::Current().SetWait(routine.promise().slot, kind, seconds, std::move(condition),
                                     other);
}
}  // namespace detail

// Logs and swallows the exception; the coroutine then reaches its final suspend, so Step sees
// done() and finishes it like a normal end. The rethrow is there to reach what().
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine ended by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

bool RoutineHandle::IsRunning() const {
    return Engine::HasCurrent() && RoutineRunner::Current().IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (Engine::HasCurrent()) RoutineRunner::Current().Stop(*this);
}

RoutineRunner& RoutineRunner::Current() {
    return Engine::Current().Routines();
}

RoutineRunner::RoutineRunner(const FrameClock& clock) : clock_(clock) {
    slots_.reserve(64);
    order_.reserve(64);
    snapshot_.reserve(64);
}

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    if (owner != nullptr && !owner->gameObject()->ActiveInHierarchy()) {
        Log::Error("Cannot start a routine on the inactive object \"" + owner->gameObject()->name +
                   "\"");
        // Release has taken the frame out of the Routine, so this early return must destroy it
        // itself.
        frame.destroy();
        return {};
    }
    // A freed slot may still be listed in order_ until the next compaction; it is reused only
    // once that stale entry is gone.
    Compact();
    int index;
    // While a pass runs, Compact does nothing, so a new slot is added instead: reusing a freed
    // slot 3 that order_ still holds would list it twice.
    if (iterating_ == 0 && !freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.frame = frame;
    slot.owner = owner;
    slot.ownerLife = owner ? owner->LifeToken() : std::weak_ptr<const void>();
    slot.used = true;
    slot.inStep = false;
    slot.stopRequested = false;
    slot.wait = WaitKind::None;
    slot.condition = nullptr;
    slot.other = {};
    frame.promise().slot = index;
    if (owner) ++owner->routineCount_;
    ++running_;
    order_.push_back(index);
    // Taken before the step: a routine that ends in its first step raises the generation, say from
    // 1 to 2, and this handle must keep 1 to read as ended.
    const RoutineHandle handle(index, slot.generation);
    Step(index);
    return handle;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (handle.Slot() < 0 || handle.Slot() >= static_cast<int>(slots_.size())) return false;
    const Slot& slot = slots_[handle.Slot()];
    return slot.used && slot.generation == handle.Generation() && !slot.stopRequested;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = slots_[handle.Slot()];
    if (slot.inStep) {
        // Stopped from inside its own step: the frame is freed once the step suspends.
        slot.stopRequested = true;
        return;
    }
    Finish(handle.Slot());
}

// The owner's count ends the scan early. A routine that is inside its own step is only flagged by
// Stop, so the count then stays above zero and the scan runs to the last slot.
void RoutineRunner::StopAllOwnedBy(const Component* owner) {
    if (owner == nullptr || owner->routineCount_ == 0) return;
    for (int i = 0; i < static_cast<int>(slots_.size()) && owner->routineCount_ > 0; ++i) {
        const Slot& slot = slots_[i];
        if (slot.used && slot.owner == owner) Stop(RoutineHandle(i, slot.generation));
    }
}

void RoutineRunner::StopAll() {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (slots_[i].used) {
            slots_[i].inStep = false;
            Finish(i);
        }
    }
}

void RoutineRunner::SetWait(int index, WaitKind kind, double seconds,
                            std::function<bool()> condition, RoutineHandle other) {
    if (index < 0 || index >= static_cast<int>(slots_.size())) return;
    Slot& slot = slots_[index];
    slot.wait = kind;
    slot.condition = std::move(condition);
    slot.other = other;
    switch (kind) {
        case WaitKind::GameSeconds:
            slot.until = clock_.gameTime + seconds;
            break;
        case WaitKind::RealSeconds:
            slot.until = clock_.realTime + seconds;
            break;
        default:
            slot.until = 0;
            break;
    }
}

bool RoutineRunner::IsReady(const Slot& slot) const {
    // A slot that stepped in frame 10 is ready in frame 11 at the earliest, even if its wait, such
    // as one on a routine that has already ended, is over at once.
    if (slot.lastStepFrame >= clock_.frameCount) return false;
    switch (slot.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return FrameClock::Reached(clock_.gameTime, slot.until);
        case WaitKind::RealSeconds:
            return FrameClock::Reached(clock_.realTime, slot.until);
        case WaitKind::Condition:
            return !slot.condition || slot.condition();
        case WaitKind::Routine:
            return !IsRunning(slot.other);
        // Left to ResumeEndOfFrame, which does not ask IsReady, so a routine may step in
        // ResumeReady and once more at the end of the same frame.
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineRunner::Step(int index) {
    Routine::Handle frame = slots_[index].frame;
    {
        Slot& slot = slots_[index];
        slot.inStep = true;
        slot.lastStepFrame = clock_.frameCount;
        slot.wait = WaitKind::None;
        slot.condition = nullptr;
    }
    // The co_await that suspends the routine calls SetWait during this resume, so the old wait has
    // to be cleared before it, not after.
    frame.resume();
    // The step may have started routines, so the slot is looked up again.
    Slot& slot = slots_[index];
    slot.inStep = false;
    if (frame.done() || slot.stopRequested) Finish(index);
}

void RoutineRunner::Finish(int index) {
    Slot& slot = slots_[index];
    if (!slot.used) return;
    Routine::Handle frame = slot.frame;
    // The owner may already be gone; only an unexpired token allows its count to be touched.
    if (slot.owner && !slot.ownerLife.expired()) --slot.owner->routineCount_;
    slot.used = false;
    slot.frame = {};
    slot.owner = nullptr;
    slot.ownerLife.reset();
    slot.condition = nullptr;
    slot.stopRequested = false;
    ++slot.generation;
    --running_;
    freeSlots_.push_back(index);
    needsCompact_ = true;
    // Last: destroying the frame runs its locals' destructors, which may call back in here.
    if (frame) frame.destroy();
}

void RoutineRunner::ResumeReady() {
    snapshot_.assign(order_.begin(), order_.end());
    // While this is above zero, order_ is not compacted and freed slots are not reused, so an
    // index in snapshot_ cannot come to mean another routine.
    ++iterating_;
    for (int index : snapshot_) {
        Slot& slot = slots_[index];
        if (!slot.used || slot.inStep || slot.stopRequested) continue;
        if (!IsReady(slot)) continue;
        Step(index);
    }
    // A routine waiting on one that ended in this pass goes on in the same frame, as the rest of
    // a nested call would; each slot still steps at most once a frame.
    for (bool resumed = true; resumed;) {
        // Say slot 0 waits on slot 1: the pass above skips slot 0, then slot 1 steps and ends, and
        // the first round here resumes slot 0.
        resumed = false;
        snapshot_.assign(order_.begin(), order_.end());
        for (int index : snapshot_) {
            Slot& slot = slots_[index];
            if (!slot.used || slot.inStep || slot.stopRequested) continue;
            if (slot.wait != WaitKind::Routine || !IsReady(slot)) continue;
            Step(index);
            resumed = true;
        }
    }
    --iterating_;
    Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
    snapshot_.assign(order_.begin(), order_.end());
    ++iterating_;
    for (int index : snapshot_) {
        Slot& slot = slots_[index];
        if (!slot.used || slot.inStep || slot.stopRequested) continue;
        if (slot.wait != WaitKind::EndOfFrame) continue;
        Step(index);
    }
    --iterating_;
    Compact();
}

// Returning early during a pass leaves needsCompact_ set, so the call at the end of the pass does
// the work. Removal keeps the start order of the rest.
void RoutineRunner::Compact() {
    if (iterating_ > 0 || !needsCompact_) return;
    needsCompact_ = false;
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](int index) { return !slots_[index].used; }),
                 order_.end());
}

}  // namespace engine
