/*
 * Keeps tweens and sequences in numbered slots and advances them from the frame clock. A handle
 * pairs a slot index with an id, and an ended slot has id 0, so stale handles and list entries
 * stop matching. Creation checks its arguments, fills a slot and adds an entry to order_, which
 * Update walks from oldest to newest. Ending takes two steps: Free takes the id away at once, and
 * Reclaim clears the slot for reuse, which waits while busy_ is above zero.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Shared by every engine, so a handle kept from an earlier engine never matches a new tween.
uint64_t g_nextId = 1;

std::string NameOf(const Component& target) {
    return target.gameObject() != nullptr ? target.gameObject()->name : "a detached component";
}

}  // namespace

// The clock is held by reference, so it must outlive the manager.
TweenManager::TweenManager(const FrameClock& clock) : clock_(clock) {
    freeSlots_.reserve(256);
    freeSteps_.reserve(64);
    deferred_.reserve(64);
    order_.reserve(256);
}

TweenManager::~TweenManager() {
    KillAll();
}

std::string TweenManager::Text(double value) {
    return ShortestText(value);
}

// ---- Making tweens ------------------------------------------------------------------------

Tween TweenManager::Create(Component* target, const TweenProperty& property, const TweenValue& end,
                           float duration) {
    if (!property.HasAccessors()) {
        Log::Error(std::string("Cannot tween \"") + property.Name() +
                   "\" without a getter and a setter");
        return {};
    }
    return Start(target, property, nullptr, nullptr, end, duration);
}

Tween TweenManager::Create(Component* owner, const TweenProperty& property, Getter getter,
                           Setter setter, const TweenValue& end, float duration) {
    if (!getter || !setter) {
        Log::Error(std::string("A tween of \"") + property.Name() +
                   "\" needs a getter and a setter");
        return {};
    }
    return Start(owner, property, std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::Start(Component* target, const TweenProperty& property, Getter getter,
                          Setter setter, const TweenValue& end, float duration) {
    // Must come before the type check, which already needs a target to refer to.
    if (target == nullptr) {
        Log::Error(std::string("Cannot tween \"") + property.Name() + "\" of no target");
        return {};
    }
    if (!property.Takes(*target)) {
        Log::Error(std::string("Cannot tween \"") + property.Name() + "\" of \"" + NameOf(*target) +
                   "\": the target is of another type");
        return {};
    }
    if (end.count < 1 || end.count > TweenValue::kMaxComponents) {
        Log::Error(std::string("A tween of \"") + property.Name() + "\" needs an end value");
        return {};
    }
    // Written as a negated comparison so that NaN fails it too. A duration of -2, NaN or infinity
    // becomes 0 and takes the immediate path below.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Error(std::string("A tween of \"") + property.Name() +
                   "\" needs a duration of zero or more, not " + Text(duration) +
                   "; it runs with 0");
        duration = 0;
    }
    const int index = AllocateSlot();
    Slot& slot = slots_[index];
    slot.id = g_nextId++;
    slot.state = SlotState::Live;
    slot.target = target;
    slot.property = &property;
    slot.getter = std::move(getter);
    slot.setter = std::move(setter);
    slot.given = end;
    slot.duration = duration;
    order_.push_back({index, slot.id});
    const Tween handle(index, slot.id);
    if (duration == 0) {
        // Applied inside the call, so that a tween made right after starts from here.
        Busy busy(*this);
        const uint64_t id = slot.id;
        slot.begun = true;
        slot.appliedAtCreation = true;
        // TakeStart and Write can run user code that kills this very tween, so the id is compared
        // with the saved copy. If it still matches, the failure came from reading or writing and
        // the slot is freed here; otherwise Free has already run.
        if (!TakeStart(slot) || slot.id != id || !Write(slot, slot.end)) {
            if (slot.id == id) Free(index);
        }
    }
    return handle;
}

Sequence TweenManager::CreateSequence() {
    const int index = AllocateSlot();
    Slot& slot = slots_[index];
    slot.id = g_nextId++;
    slot.state = SlotState::Live;
    slot.isSequence = true;
    order_.push_back({index, slot.id});
    return Sequence(index, slot.id);
}

int TweenManager::AllocateSlot() {
    // Reclaim has reset a reused slot to its defaults, so callers set only the fields that differ.
    if (!freeSlots_.empty()) {
        const int index = freeSlots_.back();
        freeSlots_.pop_back();
        return index;
    }
    slots_.emplace_back();
    return static_cast<int>(slots_.size()) - 1;
}

int TweenManager::AllocateStep() {
    if (!freeSteps_.empty()) {
        const int index = freeSteps_.back();
        freeSteps_.pop_back();
        return index;
    }
    steps_.emplace_back();
    return static_cast<int>(steps_.size()) - 1;
}

// ---- Ending tweens ------------------------------------------------------------------------

void TweenManager::Free(int index) {
    Slot& slot = slots_[index];
    if (slot.state == SlotState::Free) return;
    // A nested slot keeps its state and stays out of the free list, because its sequence's steps
    // still refer to it by index.
    if (slot.state == SlotState::Nested) {
        // The sequence still needs its timing; it gives the slot back when it ends.
        slot.id = 0;
        slot.inert = true;
        return;
    }
    slot.id = 0;
    // Marking the slot free at once makes a second Free return early, so the index is never queued
    // twice.
    slot.state = SlotState::Free;
    // Children lose their ids with the sequence, but their slots are given back only when Reclaim
    // walks the same steps.
    for (int step = slot.firstStep; step >= 0; step = steps_[step].next) {
        if (steps_[step].kind != StepKind::Tween) continue;
        Slot& child = slots_[steps_[step].tween];
        child.id = 0;
        child.inert = true;
    }
    if (busy_ > 0) {
        deferred_.push_back(index);
    } else {
        Reclaim(index);
    }
}

void TweenManager::Reclaim(int index) {
    Slot& slot = slots_[index];
    for (int step = slot.firstStep; step >= 0;) {
        Step& entry = steps_[step];
        // Read before the step is cleared, since clearing resets next to -1 and would cut the walk
        // short.
        const int next = entry.next;
        if (entry.kind == StepKind::Tween) Reclaim(entry.tween);
        entry = Step{};
        freeSteps_.push_back(step);
        step = next;
    }
    slot = Slot{};
    freeSlots_.push_back(index);
}

void TweenManager::ReclaimDeferred() {
    // Destroying a capture may run user code that kills more tweens: they queue up here too.
    ++busy_;
    // Goes by index and rereads the size because the list can grow during the loop, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < deferred_.size(); ++i) Reclaim(deferred_[i]);
    deferred_.clear();
    --busy_;
}

void TweenManager::KillAll() {
    Busy busy(*this);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Nested slots are passed over: freeing their sequence ends them.
        if (slots_[i].state == SlotState::Live) Free(static_cast<int>(i));
    }
}

// ---- The update ---------------------------------------------------------------------------

void TweenManager::Update() {
    if (updating_) return;
    updating_ = true;
    {
        Busy busy(*this);
        // Tweens made from here on wait for the next update.
        const std::size_t count = order_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied, because a tween made by user code can grow order_ and move its entries.
            const Entry entry = order_[i];
            Slot& slot = slots_[entry.slot];
            // Skips entries whose tween has ended, and those now nested, which their sequence
            // drives.
            if (slot.id != entry.id || slot.state != SlotState::Live) continue;
            if (!slot.isSequence && !slot.target) {
                Free(entry.slot);  // its target was destroyed: dropped without a word
                continue;
            }
            // Tested before the zero-duration case, so a paused tween holds back its completion
            // until it is played.
            if (slot.paused) continue;
            if (slot.appliedAtCreation) {
                Complete(entry.slot);
                continue;
            }
            const float delta = slot.realTime ? clock_.unscaledDeltaTime : clock_.deltaTime;
            // With a frame of 0.02 seconds and a time scale of 0.5, the tween advances by 0.01.
            const double dt = static_cast<double>(delta) * slot.timeScale;
            double leftover = 0;
            const Progress progress = slot.isSequence
                                          ? AdvanceSequence(entry.slot, dt)
                                          : AdvanceTween(entry.slot, dt, leftover, false);
            // The id is checked again because user code run by the advance may have killed the
            // tween.
            if (progress == Progress::Finished && slot.id == entry.id) Complete(entry.slot);
        }
    }
    // Runs after the walk, so indexes stay valid during it, and keeps the remaining entries in
    // creation order.
    std::erase_if(order_, [this](const Entry& entry) {
        const Slot& slot = slots_[entry.slot];
        return slot.id != entry.id || slot.state != SlotState::Live;
    });
    updating_ = false;
}

}  // namespace engine
