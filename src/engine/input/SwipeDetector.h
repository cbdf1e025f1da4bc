#pragma once
// Turns drags on the field into swipes: once a press has moved further than the threshold from
// where it started, the drag's dominant axis names the swipe ("Up", "Down", "Left", "Right"),
// once per press. Subscribers receive the name on the engine's event bus (SwipeEvent).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class EventBus;
class Object;

class SwipeDetector {
public:
    using Handler = std::function<void(const std::string& direction)>;

    explicit SwipeDetector(EventBus& bus);

    // Canvas pixels, measured straight from the press point, that a drag must exceed.
    float threshold = 80;
    // Off: the swipe is reported as soon as the drag is long enough, mid-drag; on: only when
    // the press is released.
    bool reportOnRelease = false;

    // Swipes by direction name, through the event bus (a listener is held weakly there).
    void Subscribe(const Object* listener, Handler handler);
    void Unsubscribe(const Object* listener);

    // Each press on the field, by pointer. Move and End return true when they reported a swipe.
    void Begin(int64_t pointer, Vector2 at);
    bool Move(int64_t pointer, Vector2 at);
    bool End(int64_t pointer, Vector2 at);
    void Cancel(int64_t pointer);
    void CancelAll();
    bool IsTracking(int64_t pointer) const;

    // Hands a direction name to every subscriber, as a drag does.
    void Report(std::string_view direction);

    // The name for a drag in canvas pixels (y down); an exact diagonal counts as horizontal.
    static std::string_view DirectionOf(Vector2 delta);
    static bool IsDirection(std::string_view name);

private:
    struct Drag {
        int64_t pointer;
        Vector2 start;
        bool reported;
    };

    Drag* Find(int64_t pointer);
    bool Check(Drag& drag, Vector2 at, bool released);

    EventBus& bus_;
    std::vector<Drag> drags_;
};

}  // namespace engine
