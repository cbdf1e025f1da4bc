#pragma once
// Names one started routine. A handle outlives its routine safely: once that routine has ended,
// stopping or querying through the handle does nothing, even after its slot is reused.

#include <cstdint>

namespace engine {

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(int slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    bool IsSet() const { return slot_ >= 0; }
    // True while the routine it names still runs.
    bool IsRunning() const;
    void Stop() const;

    int Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    bool operator==(const RoutineHandle&) const = default;

private:
    int slot_ = -1;
    uint32_t generation_ = 0;
};

}  // namespace engine
