/*
 * Keeps one record per pressed pointer from Begin until End or Cancel, and measures each later
 * position against the press point. Move and End both go through Check, which decides whether the
 * drag has earned its one swipe and publishes it through Report. Subscriptions live on the event
 * bus, with each handler wrapped to receive just the direction.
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
    // An empty handler goes on as nullptr, because a lambda wrapped around it would look callable
    // and throw when invoked.
    if (!handler) {
        bus_.Subscribe<SwipeEvent>(listener, nullptr);
        return;
    }
    bus_.Subscribe<SwipeEvent>(
        listener, [handler = std::move(handler)](SwipeEvent& event) { handler(event.direction); });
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
    // A second press of a tracked pointer restarts its drag, so it can report again.
    if (Drag* drag = Find(pointer)) {
        *drag = {pointer, at, false};
        return;
    }
    drags_.push_back({pointer, at, false});
}

bool SwipeDetector::Check(Drag& drag, Vector2 at, bool released) {
    if (drag.reported || (reportOnRelease && !released)) return false;
    const Vector2 delta = at - drag.start;
    // Exactly 80 is not enough at the default threshold, and the negated test also turns away a
    // NaN distance.
    if (!(delta.Magnitude() > threshold)) return false;
    // Marked before reporting, so a subscriber that moves this pointer again gets no second swipe.
    // The reference is not used after Report, since subscribers may change drags_.
    drag.reported = true;
    Report(DirectionOf(delta));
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

void SwipeDetector::Report(std::string_view direction) {
    bus_.Publish(SwipeEvent{std::string(direction)});
}

std::string_view SwipeDetector::DirectionOf(Vector2 delta) {
    // (30, -90) is Up, while (50, -50) is a tie and gives Right.
    if (std::fabs(delta.x) >= std::fabs(delta.y)) return delta.x < 0 ? "Left" : "Right";
    return delta.y < 0 ? "Up" : "Down";
}

bool SwipeDetector::IsDirection(std::string_view name) {
    return name == "Up" || name == "Down" || name == "Left" || name == "Right";
}

}  // namespace engine
