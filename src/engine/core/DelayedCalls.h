#pragma once
// Calls made after a delay of game time (or real time), each bound to an object: a call whose
// object was deactivated, returned to its pool or destroyed before it fires is dropped, even if
// the object has been taken into use again since.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class FrameClock;
class GameObject;

class DelayedCalls {
public:
    explicit DelayedCalls(const FrameClock& clock);

    // A null owner makes a call bound to nothing, which always fires.
    void Schedule(GameObject* owner, double delay, std::function<void()> call,
                  bool realTime = false);
    void CancelAll(const GameObject* owner);
    void CancelAll();
    int PendingCount() const { return static_cast<int>(calls_.size()); }

    // The frame's delayed-call phase: fires the calls that are due, in the order they were made.
    // Calls made meanwhile wait for a later frame.
    void RunDue();

private:
    struct Call {
        Ref<GameObject> owner;
        bool bound = false;
        bool cancelled = false;
        uint32_t epoch = 0;
        double due = 0;
        bool realTime = false;
        int64_t madeInFrame = 0;
        std::function<void()> call;
    };

    bool StillValid(const Call& call) const;

    const FrameClock& clock_;
    std::vector<Call> calls_;
    std::vector<Call> firing_;
};

}  // namespace engine
