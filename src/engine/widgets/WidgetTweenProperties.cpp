/*
 * Describes each tweenable widget value as a name, a getter, a setter and a type test, all working
 * on a plain Component. The getter wraps the current value in a TweenValue and the setter unwraps
 * the same kind, so a tween must carry its property's own type: Vector2, float or Color. The casts
 * are unchecked and rely on the type test having run first.
 */
#include "engine/widgets/WidgetTweenProperties.h"

#include "engine/tween/TweenValue.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"

namespace engine {
namespace {

// Only reached for targets that passed the type check when the tween was made.
RectTransform& AsRect(Component& c) {
    return static_cast<RectTransform&>(c);
}
Graphic& AsGraphic(Component& c) {
    return static_cast<Graphic&>(c);
}

}  // namespace

const TweenProperty WidgetTweenProperties::AnchoredPosition{
    "AnchoredPosition", [](Component& c) { return TweenValue(AsRect(c).AnchoredPosition()); },
    [](Component& c, const TweenValue& v) { AsRect(c).SetAnchoredPosition(v.AsVector2()); },
    TweenProperty::Accepts<RectTransform>};

// One axis is written into the current value, so a tween of the other axis can run alongside.
const TweenProperty WidgetTweenProperties::AnchoredPositionX{
    "AnchoredPositionX", [](Component& c) { return TweenValue(AsRect(c).AnchoredPosition().x); },
    [](Component& c, const TweenValue& v) { AsRect(c).SetAnchoredPositionX(v.AsFloat()); },
    TweenProperty::Accepts<RectTransform>};

const TweenProperty WidgetTweenProperties::AnchoredPositionY{
    "AnchoredPositionY", [](Component& c) { return TweenValue(AsRect(c).AnchoredPosition().y); },
    [](Component& c, const TweenValue& v) { AsRect(c).SetAnchoredPositionY(v.AsFloat()); },
    TweenProperty::Accepts<RectTransform>};

const TweenProperty WidgetTweenProperties::GraphicColor{
    "GraphicColor", [](Component& c) { return TweenValue(AsGraphic(c).color); },
    [](Component& c, const TweenValue& v) { AsGraphic(c).color = v.AsColor(); },
    TweenProperty::Accepts<Graphic>};

// Writes the alpha channel alone, so the other channels keep what other code gave them. A
// GraphicColor tween on the same graphic would overwrite it, because that one assigns the whole
// colour.
const TweenProperty WidgetTweenProperties::GraphicAlpha{
    "GraphicAlpha", [](Component& c) { return TweenValue(AsGraphic(c).color.a); },
    [](Component& c, const TweenValue& v) { AsGraphic(c).color.a = v.AsFloat(); },
    TweenProperty::Accepts<Graphic>};

// The value is stored as it comes: an ease that overshoots to 1.1 leaves 1.1 here, and WidgetWalk
// clamps it to 1.
const TweenProperty WidgetTweenProperties::GroupAlpha{
    "GroupAlpha", [](Component& c) { return TweenValue(static_cast<CanvasGroup&>(c).alpha); },
    [](Component& c, const TweenValue& v) { static_cast<CanvasGroup&>(c).alpha = v.AsFloat(); },
    TweenProperty::Accepts<CanvasGroup>};

}  // namespace engine
