#pragma once
// Frames the level with the main camera, holds the finish line and shakes the view.

#include "engine/core/Component.h"

class TiltCamera : public engine::Component {
public:
    ENGINE_CLONEABLE(TiltCamera)
};
