/*
 * Keeps one record per held pointer and decides at each movement whether it has become a swipe.
 * Begin stores the press point, Move and End put the new point through the same Check, and a swipe
 * that passes goes out through Report to the event bus, where both kinds of subscriber receive the
 * same SwipeEvent. Begin has to come first: without a record for the pointer, Move and End return
 * false.
 */
#include "engine/input/SwipeDetector.h"

#include <cmath>
#include <utility>

#include "engine/events/EventBus.h"
#include "engine/input/SwipeEvent.h"

namespace engine {

SwipeDetector::SwipeDetector(EventBus& bus) : bus_(bus) {
    drags_.reserve(8);
}

void SwipeDetector::Subscribe(const Object* listener, Handler handler) {
    // Wrapped in the lambda, an empty handler would no longer look empty and would throw when a
    // swipe arrived.
    if (!handler) {
        bus_.Subscribe<SwipeEvent>(listener, nullptr);
        return;
    }
    bus_.Subscribe<SwipeEvent>(
        listener, [handler = std::move(handler)](SwipeEvent& event) { handler(event.direction); });
}

void SwipeDetector::SubscribeEvents(const Object* listener, EventHandler handler) {
    if (!handler) {
        bus_.Subscribe<SwipeEvent>(listener, nullptr);
        return;
    }
    bus_.Subscribe<SwipeEvent>(
        listener, [handler = std::move(handler)](SwipeEvent& event) { handler(event); });
}

void SwipeDetector::Unsubscribe(const Object* listener) {
    bus_.Unsubscribe<SwipeEvent>(listener);
}

SwipeDetector::Drag* SwipeDetector::Find(int64_t pointer) {
    for (Drag& drag : drags_) {
        if (drag.pointer == pointer) return &drag;
    }
    return nullptr;
}

bool SwipeDetector::IsTracking(int64_t pointer) const {
    for (const Drag& drag : drags_) {
        if (drag.pointer == pointer) return true;
    }
    return false;
}

void SwipeDetector::Begin(int64_t pointer, Vector2 at) {
    // A repeated Begin restarts the drag in place, so a pointer never has two records.
    if (Drag* drag = Find(pointer)) {
        *drag = {pointer, at, {}};
        return;
    }
    drags_.push_back({pointer, at, {}});
}

bool SwipeDetector::Check(Drag& drag, Vector2 at, bool released) {
    // In release mode a drag that already has a direction stays silent even at its release, as
    // when the option is switched on mid-drag.
    if (reportOnRelease && (!released || !drag.direction.empty())) return false;
    const Vector2 delta = at - drag.anchor;
    const float length = delta.Magnitude();
    const std::string_view direction = DirectionOf(delta);
    if (!drag.direction.empty() && direction == drag.direction) {
        // Still going the same way: the anchor follows in steps of the slop, so a turn is
        // measured from the corner and a slanted straight drag never adds up to one.
        if (length > kSlop) drag.anchor = at;
        return false;
    }
    // With a threshold of 80, a press at (100, 100) reports nothing at (180, 100), Right at (181,
    // 100), then Down as a turn at (181, 181).
    if (!(length > threshold)) return false;
    const bool turn = !drag.direction.empty();
    drag.direction = direction;
    drag.anchor = at;
    // The record is updated before the report and left alone after it: a subscriber that calls
    // Begin or Cancel can move or erase what `drag` refers to.
    Report(direction, turn);
    return true;
}

bool SwipeDetector::Move(int64_t pointer, Vector2 at) {
    Drag* drag = Find(pointer);
    return drag != nullptr && Check(*drag, at, false);
}

bool SwipeDetector::End(int64_t pointer, Vector2 at) {
    Drag* drag = Find(pointer);
    if (drag == nullptr) return false;
    // Copied out first: a subscriber may start or cancel drags while it is told.
    Drag ended = *drag;
    Cancel(pointer);
    return Check(ended, at, true);
}

void SwipeDetector::Cancel(int64_t pointer) {
    std::erase_if(drags_, [pointer](const Drag& drag) { return drag.pointer == pointer; });
}

void SwipeDetector::CancelAll() {
    drags_.clear();
}

void SwipeDetector::Report(std::string_view direction, bool turn) {
    bus_.Publish(SwipeEvent{std::string(direction), turn});
}

std::string_view SwipeDetector::DirectionOf(Vector2 delta) {
    if (std::fabs(delta.x) >= std::fabs(delta.y)) return delta.x < 0 ? "Left" : "Right";
    return delta.y < 0 ? "Up" : "Down";
}

bool SwipeDetector::IsDirection(std::string_view name) {
    return name == "Up" || name == "Down" || name == "Left" || name == "Right";
}

}  // namespace engine
