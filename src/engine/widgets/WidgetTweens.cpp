/*
 * Each call pairs a target with a property from WidgetTweenProperties and hands both to
 * Tweens::To, wrapping the end value in the type that the property's setter reads back.
 */
#include "engine/widgets/WidgetTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetTweenProperties.h"

namespace engine {

// Drives both axes, so a one-axis move running on the same rect competes with it.
Tween WidgetTweens::AnchorMove(RectTransform* target, Vector2 end, float duration) {
    return Tweens::To(target, WidgetTweenProperties::AnchoredPosition, TweenValue(end), duration);
}

Tween WidgetTweens::AnchorMoveX(RectTransform* target, float x, float duration) {
    return Tweens::To(target, WidgetTweenProperties::AnchoredPositionX, TweenValue(x), duration);
}

Tween WidgetTweens::AnchorMoveY(RectTransform* target, float y, float duration) {
    return Tweens::To(target, WidgetTweenProperties::AnchoredPositionY, TweenValue(y), duration);
}

Tween WidgetTweens::Tint(Graphic* target, Color end, float duration) {
    return Tweens::To(target, WidgetTweenProperties::GraphicColor, TweenValue(end), duration);
}

Tween WidgetTweens::Fade(Graphic* target, float alpha, float duration) {
    return Tweens::To(target, WidgetTweenProperties::GraphicAlpha, TweenValue(alpha), duration);
}

// Leaves the graphics' own colours alone: WidgetWalk multiplies the group's alpha into the nodes
// below, so one tween fades the branch.
Tween WidgetTweens::Fade(CanvasGroup* target, float alpha, float duration) {
    return Tweens::To(target, WidgetTweenProperties::GroupAlpha, TweenValue(alpha), duration);
}

}  // namespace engine
