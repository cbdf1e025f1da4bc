/*
 * Lets the tween system read and write the colour or the opacity of three unrelated renderer
 * types. Each property is a getter, a setter and the Colored check, and the helpers find the
 * concrete type by dynamic_cast. A new coloured type has to be added to ReadColor, WriteColor and
 * Colored together, or it reads as white or ignores writes.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenValue.h"

namespace engine {
namespace {

Color ReadColor(Component& target) {
    if (auto* shape = dynamic_cast<ShapeRenderer*>(&target)) return shape->color;
    if (auto* label = dynamic_cast<TextLabel*>(&target)) return label->color;
    // A line reports its start colour alone, so a tween that reads its starting value here does
    // not see a different end colour.
    if (auto* line = dynamic_cast<LineRenderer*>(&target)) return line->startColor;
    return Color::White();
}

void WriteColor(Component& target, Color color) {
    if (auto* shape = dynamic_cast<ShapeRenderer*>(&target)) shape->color = color;
    if (auto* label = dynamic_cast<TextLabel*>(&target)) label->color = color;
    if (auto* line = dynamic_cast<LineRenderer*>(&target)) line->SetColor(color);
}

bool Colored(const Component& target) {
    return dynamic_cast<const ShapeRenderer*>(&target) != nullptr ||
           dynamic_cast<const TextLabel*>(&target) != nullptr ||
           dynamic_cast<const LineRenderer*>(&target) != nullptr;
}

}  // namespace

const TweenProperty RenderTweens::Tint{
    "Tint", [](Component& c) { return TweenValue(ReadColor(c)); },
    [](Component& c, const TweenValue& v) { WriteColor(c, v.AsColor()); }, Colored};

const TweenProperty RenderTweens::Alpha{"Alpha",
                                        [](Component& c) { return TweenValue(ReadColor(c).a); },
                                        [](Component& c, const TweenValue& v) {
                                            // Sets the two alphas directly, so a line that runs
                                            // between two colours keeps both while it fades.
                                            if (auto* line = dynamic_cast<LineRenderer*>(&c)) {
                                                line->startColor.a = v.AsFloat();
                                                line->endColor.a = v.AsFloat();
                                                return;
                                            }
                                            Color color = ReadColor(c);
                                            color.a = v.AsFloat();
                                            WriteColor(c, color);
                                        },
                                        Colored};

}  // namespace engine
