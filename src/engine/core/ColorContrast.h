#pragma once
// How far apart two colours read for the eye, as the web's accessibility guidelines measure it:
// the relative luminance of sRGB colours and the contrast ratio between two of them (1 for the
// same colour, 21 for black on white; 3 is the least for large shapes to stand apart).

#include "engine/core/Color.h"

namespace engine {

class ColorContrast {
public:
    static float RelativeLuminance(Color color);
    static float Ratio(Color a, Color b);
};

}  // namespace engine
