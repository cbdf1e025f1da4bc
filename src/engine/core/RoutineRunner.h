#pragma once
// Runs the timed routines of one engine: starts them, resumes them once a frame when what they
// wait for has come, and ends them with their owner.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Component;
class FrameClock;

class RoutineRunner {
public:
    explicit RoutineRunner(const FrameClock& clock);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine's first step inside the call. A null owner makes a free routine that
    // only ends by itself or by its handle.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const { return running_; }

    // The frame's routine phase: resumes each routine whose wait is over, once at most, and
    // never one that already ran a step in this frame.
    void ResumeReady();
    void ResumeEndOfFrame();

    void SetWait(int slot, WaitKind kind, double seconds, std::function<bool()> condition,
                 RoutineHandle other);

    // The runner of the current engine.
    static RoutineRunner& Current();

private:
    struct Slot {
        Routine::Handle frame;
        Component* owner = nullptr;
        std::weak_ptr<const void> ownerLife;
        uint32_t generation = 1;
        bool used = false;
        bool inStep = false;
        bool stopRequested = false;
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        RoutineHandle other;
        int64_t lastStepFrame = -1;
    };

    bool IsReady(const Slot& slot) const;
    void Step(int index);
    void Finish(int index);
    void Compact();

    const FrameClock& clock_;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    std::vector<int> order_;  // slots in start order; freed ones are removed lazily
    std::vector<int> snapshot_;
    int running_ = 0;
    int iterating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
