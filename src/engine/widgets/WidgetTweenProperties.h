#pragma once
// The widgets' tweenable properties: a rect's anchored position (whole or one axis), a
// graphic's colour or alpha, a canvas group's alpha. Each tween targets the exact component, so
// killing a group's fades leaves the object's moves alone. Rotation and scale are the object's
// Transform's own (TweenProperties).

#include "engine/tween/TweenProperty.h"

namespace engine {

class WidgetTweenProperties {
public:
    static const TweenProperty AnchoredPosition;
    static const TweenProperty AnchoredPositionX;
    static const TweenProperty AnchoredPositionY;
    static const TweenProperty GraphicColor;
    static const TweenProperty GraphicAlpha;
    static const TweenProperty GroupAlpha;
};

}  // namespace engine
