#pragma once
// The engine's own tweenable properties, all of a Transform: world and local position (whole,
// or one axis), local scale, and rotation about z. Value names the tweens that bring their own
// getter and setter and no property of their own.

#include "engine/tween/TweenProperty.h"

namespace engine {

class TweenProperties {
public:
    static const TweenProperty Position;
    static const TweenProperty PositionX;
    static const TweenProperty PositionY;
    static const TweenProperty LocalPosition;
    static const TweenProperty LocalPositionY;
    static const TweenProperty Scale;
    static const TweenProperty Rotation;
    static const TweenProperty LocalRotation;
    static const TweenProperty Value;
};

}  // namespace engine
