/*
 * Measures a label's text lazily as a width per unit of height, derives from it the height at
 * which the text fits, and fills one text item per draw. Draw asks FittedHeight, which asks Width,
 * which triggers the measurement.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
// Text is measured at one size and scaled: glyph advances grow in proportion to the size.
constexpr float kMeasureHeight = 100;
}  // namespace

void TextLabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    measured_ = false;
    widthPerHeight_ = 0;
}

void TextLabel::Measure() const {
    if (measured_) return;
    if (text_.empty()) {
        measured_ = true;
        widthPerHeight_ = 0;
        return;
    }
    // Leaving measured_ unset here lets a later call try again once an engine and a backend exist;
    // until then the width reads 0.
    if (!Engine::HasCurrent()) return;
    FrameRenderer& renderer = FrameRenderer::Current();
    if (renderer.Backend() == nullptr) return;
    widthPerHeight_ = renderer.MeasureTextWidth(text_, kMeasureHeight) / kMeasureHeight;
    measured_ = true;
}

float TextLabel::Width() const {
    Measure();
    return widthPerHeight_ * height;
}

float TextLabel::FittedHeight() const {
    const float stepped = height * sizeStep;
    if (maxWidth <= 0) return stepped;
    const float width = Width() * sizeStep;
    if (width <= maxWidth || width <= 0) return stepped;
    // With height 0.5, sizeStep 1.2, a ratio of 4 and maxWidth 1.2, the stepped height is 0.6 and
    // the width 2.4, so the text is drawn at 0.3.
    return stepped * maxWidth / width;
}

void TextLabel::Draw(DrawList& list, const DrawItem& base) const {
    if (text_.empty() || color.a <= 0 || height <= 0) return;
    DrawItem& item = list.Add();
    item = base;
    item.type = DrawItem::Type::Text;
    item.space = DrawSpace::World;
    Placement placement = PlacementOf(*transform());
    placement.origin = placement.Apply(offset);
    item.placement = placement;
    item.text = text_;
    item.textHeight = FittedHeight();
    item.align = alignment;
    item.color = color;
    item.textOutline = outline;
    item.outlineColor = outlineColor;
}

}  // namespace engine
