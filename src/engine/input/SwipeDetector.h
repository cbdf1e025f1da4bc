#pragma once
// Turns drags on the field into swipes: once a press has moved further than the threshold from
// where it started, the drag's dominant axis names the swipe ("Up", "Down", "Left", "Right").
// While the press is held, a change of direction past the threshold is the next swipe, a turn,
// so one drag can take the piece round corners. Subscribers receive the swipes on the engine's
// event bus (SwipeEvent).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/SwipeEvent.h"

namespace engine {

class EventBus;
class Object;

class SwipeDetector {
public:
    using Handler = std::function<void(const std::string& direction)>;
    using EventHandler = std::function<void(const SwipeEvent& swipe)>;

    // Canvas pixels a press may wander and still be a press: past it a press on a button is
    // cancelled (as phones do), and a drag's turns are measured from where it last went on
    // straight. The buttons and the swipes share this one figure.
    static constexpr float kSlop = 24;

    explicit SwipeDetector(EventBus& bus);

    // Canvas pixels, measured straight from the press point, that a drag must exceed.
    float threshold = 80;
    // Off: the swipe is reported as soon as the drag is long enough, mid-drag; on: only when
    // the press is released.
    bool reportOnRelease = false;

    // Swipes by direction name, through the event bus (a listener is held weakly there).
    void Subscribe(const Object* listener, Handler handler);
    // The whole event, for a listener that treats turns apart.
    void SubscribeEvents(const Object* listener, EventHandler handler);
    void Unsubscribe(const Object* listener);

    // Each press on the field, by pointer. Move and End return true when they reported a swipe.
    void Begin(int64_t pointer, Vector2 at);
    bool Move(int64_t pointer, Vector2 at);
    bool End(int64_t pointer, Vector2 at);
    void Cancel(int64_t pointer);
    void CancelAll();
    bool IsTracking(int64_t pointer) const;

    // Hands a direction name to every subscriber, as a drag does.
    void Report(std::string_view direction, bool turn = false);

    // The name for a drag in canvas pixels (y down); an exact diagonal counts as horizontal.
    static std::string_view DirectionOf(Vector2 delta);
    static bool IsDirection(std::string_view name);

private:
    struct Drag {
        int64_t pointer;
        // The press point until the first swipe; then where the drag last went on straight.
        Vector2 anchor;
        // The last swipe's direction; empty until the first.
        std::string_view direction;
    };

    Drag* Find(int64_t pointer);
    bool Check(Drag& drag, Vector2 at, bool released);

    EventBus& bus_;
    std::vector<Drag> drags_;
};

}  // namespace engine
