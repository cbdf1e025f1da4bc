#pragma once
// Tweenable properties of the renderers, for fades and colour changes:
//
//   Tweens::To(label, RenderTweens::Alpha, TweenValue(0.0f), 0.25f);
//
// Tint is the whole colour and Alpha its opacity, of a ShapeRenderer, a TextLabel or a
// LineRenderer (both ends of a line move together).

#include "engine/tween/TweenProperty.h"

namespace engine {

class RenderTweens {
public:
    static const TweenProperty Tint;
    static const TweenProperty Alpha;
};

}  // namespace engine
