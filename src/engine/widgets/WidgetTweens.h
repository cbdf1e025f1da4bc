#pragma once
// Tweens of widgets, made like the engine's own (Tweens) and killed, paused or played through
// Tweens by target:
//
//   WidgetTweens::AnchorMoveY(toast, -100, 0.2f).SetEase(Ease::OutBack);
//   WidgetTweens::Fade(loadingGroup, 1, 0.25f).SetEase(Ease::OutSine).SetRealTime();
//   Tweens::Rotate(spinner->transform(), -360, 1).SetRelative().SetLoops(-1);
//   Tweens::Kill(loadingGroup);   // its fades only; the spinner keeps turning

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class WidgetTweens {
public:
    static Tween AnchorMove(RectTransform* target, Vector2 end, float duration);
    static Tween AnchorMoveX(RectTransform* target, float x, float duration);
    static Tween AnchorMoveY(RectTransform* target, float y, float duration);
    // The graphic's whole colour, or its alpha alone.
    static Tween Tint(Graphic* target, Color end, float duration);
    static Tween Fade(Graphic* target, float alpha, float duration);
    static Tween Fade(CanvasGroup* target, float alpha, float duration);
};

}  // namespace engine
