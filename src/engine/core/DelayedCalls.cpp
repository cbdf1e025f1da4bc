#include "engine/core/DelayedCalls.h"

#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"

namespace engine {

DelayedCalls::DelayedCalls(const FrameClock& clock) : clock_(clock) {
    // A busy field has a few hundred returns pending (bursts, impacts, popups): room for them
    // up front, so scheduling in play never grows the lists.
    calls_.reserve(256);
    firing_.reserve(256);
}

void DelayedCalls::Schedule(GameObject* owner, double delay, std::function<void()> call,
                            bool realTime) {
    Call entry;
    entry.owner = owner;
    entry.bound = owner != nullptr;
    entry.epoch = owner ? owner->ActivationEpoch() : 0;
    entry.realTime = realTime;
    entry.due = (realTime ? clock_.realTime : clock_.gameTime) + delay;
    entry.madeInFrame = clock_.frameCount;
    entry.call = std::move(call);
    calls_.push_back(std::move(entry));
}

void DelayedCalls::CancelAll(const GameObject* owner) {
    auto matches = [owner](const Call& c) {
        return c.bound && c.owner.Identity() == owner;
    };
    std::erase_if(calls_, matches);
    // A call being fired may be among them: flag it, never free the function it runs in.
    for (Call& call : firing_) {
        if (matches(call)) call.cancelled = true;
    }
}

void DelayedCalls::CancelAll() {
    calls_.clear();
    for (Call& call : firing_) call.cancelled = true;
}

bool DelayedCalls::StillValid(const Call& call) const {
    if (!call.bound) return true;
    GameObject* owner = call.owner.Get();
    return owner != nullptr && !owner->IsDestroyed() && owner->ActivationEpoch() == call.epoch &&
           owner->ActiveInHierarchy();
}

void DelayedCalls::RunDue() {
    // Due calls move out first, so that calls scheduled or cancelled while they run do not
    // disturb this pass.
    firing_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& call = calls_[i];
        const double now = call.realTime ? clock_.realTime : clock_.gameTime;
        const bool due = call.madeInFrame < clock_.frameCount && FrameClock::Reached(now, call.due);
        if (due) {
            firing_.push_back(std::move(call));
        } else {
            if (kept != i) calls_[kept] = std::move(call);
            ++kept;
        }
    }
    calls_.resize(kept);
    for (Call& call : firing_) {
        if (call.cancelled || !StillValid(call) || !call.call) continue;
        // Moved out first, so that the call may cancel anything, itself included.
        std::function<void()> run = std::move(call.call);
        run();
    }
    firing_.clear();
}

}  // namespace engine
