#pragma once
// Text in the world at its object (the numbers on blocks and boxes): a string, the height of its
// capitals in world units, a colour, an alignment and an optional dark rim. Text wider than
// `maxWidth` shrinks to fit, so a long number still reads on a small block. The width is
// measured once per text, when the text changes.

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextLabel : public Renderer {
public:
    ENGINE_CLONEABLE(TextLabel)

    float height = 0.5f;  // capital height in the object's local units
    // Every label is drawn this much larger (still within maxWidth): the player's text size step.
    static inline float sizeStep = 1;
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    Vector2 offset;      // local units from the object's position
    float maxWidth = 0;  // local units; 0 never shrinks
    float outline = 0;   // the dark rim's width as a share of the height
    Color outlineColor{0, 0, 0, 0.5f};

    const std::string& Text() const { return text_; }
    // Any string, even one cut in the middle of a character.
    void SetText(std::string_view text);

    // Width at `height`, in local units; 0 until a drawing backend has measured it.
    float Width() const;
    // The height it is drawn at: `height`, or less to fit `maxWidth`.
    float FittedHeight() const;

    void Draw(DrawList& list, const DrawItem& base) const override;

private:
    void Measure() const;

    std::string text_;
    // Measured lazily (a backend may arrive after the text is set), then kept until the text
    // changes.
    mutable float widthPerHeight_ = 0;
    mutable bool measured_ = false;
};

}  // namespace engine
