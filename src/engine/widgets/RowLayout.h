#pragma once
// Lays out the active children of a widget in a row, left to right in sibling order, with
// spacing and padding, vertically centred. It lays out again before drawing whenever the row
// has changed (a child shown, hidden, added, moved among its siblings or resized, or the row
// itself resized), and at once on LayoutNow.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Transform;

class RowLayout final : public Component {
public:
    ENGINE_CLONEABLE(RowLayout)

    enum class Alignment { Left, Center, Right };

    RowLayout() = default;
    // Settings only: the copy lays out its own children afresh.
    RowLayout(const RowLayout& other);

    float spacing = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    // Where the row sits when it is narrower than the widget.
    Alignment alignment = Alignment::Center;
    // On: the children share the inner width equally; off: each keeps its own width.
    bool controlChildWidth = false;
    // On: each child takes the inner height.
    bool controlChildHeight = false;

    void LayoutNow();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Laid {
        Transform* child;
        Vector2 size;
        Vector2 pivot;
        bool operator==(const Laid&) const = default;
    };
    struct Settings {
        float spacing, paddingLeft, paddingRight, paddingTop, paddingBottom;
        Alignment alignment;
        bool controlChildWidth, controlChildHeight;
        Vector2 size, pivot;
        bool operator==(const Settings&) const = default;
    };

    Settings Current() const;
    void Snapshot(std::vector<Laid>& out) const;
    bool Changed();

    std::vector<Laid> laid_;
    std::vector<Laid> scratch_;
    Settings laidWith_{};
    bool everLaid_ = false;
    bool reportedMissingRect_ = false;
};

}  // namespace engine
