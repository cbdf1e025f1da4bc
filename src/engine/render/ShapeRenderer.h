#pragma once
// Draws one vector shape at its object: a rounded rectangle, a circle, a polygon or one of the
// game's icons, in a colour and a named look (a sprite with its material). The shape's
// local frame is the object's, centred on its position.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    ENGINE_CLONEABLE(ShapeRenderer)

    ShapeKind shape = ShapeKind::RoundedRect;
    IconKind icon = IconKind::None;
    Vector2 size{1, 1};      // local units
    float cornerRadius = 0;  // local units
    Color color = Color::White();
    std::vector<Vector2> points;  // polygon corners in local units, scaled by `size`
    float fill = 1;               // 0..1: the share drawn, left to right
    Vector2 offset;               // local units from the object's position

    const std::string& Style() const { return style_; }
    // Switches the look (the material); an unknown name is logged and draws flat.
    void SetStyle(std::string_view style);

    void Draw(DrawList& list, const DrawItem& base) const override;

private:
    std::string style_;
};

}  // namespace engine
