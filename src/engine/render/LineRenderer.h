#pragma once
// A straight line between two points (the gun's aiming line): solid or dashed, fading from its
// start colour to its end colour. Points are in the world unless told to follow the object.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    ENGINE_CLONEABLE(LineRenderer)

    static constexpr int kMaxPositions = 2;

    float width = 0.05f;  // world units
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;  // else the points are local to the object
    // Dashes and gaps along the line, world units; solid unless both are above 0.
    float dashLength = 0;
    float gapLength = 0;

    int PositionCount() const { return positionCount_; }
    // 0, 1 or 2; a line needs both points to show.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetColor(Color color) { startColor = endColor = color; }

    const std::string& Style() const { return style_; }
    void SetStyle(std::string_view style);

    void Draw(DrawList& list, const DrawItem& base) const override;

private:
    std::array<Vector3, kMaxPositions> positions_{};
    int positionCount_ = 2;
    std::string style_;
};

}  // namespace engine
