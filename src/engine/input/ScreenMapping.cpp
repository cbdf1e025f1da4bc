/*
 * Converts window points and window fractions to drawable pixels, then lets the letterbox turn
 * those into canvas positions.
 */
#include "engine/input/ScreenMapping.h"

#include <algorithm>

namespace engine {

ScreenMapping::ScreenMapping(int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight)
    : letterbox_(Letterbox::Fit({drawableWidth, drawableHeight})),
      drawableWidth_(std::max(drawableWidth, 0)),
      drawableHeight_(std::max(drawableHeight, 0)) {
    // A window 800 points wide over 1600 drawable pixels gives 2, so x = 100 becomes pixel 200.
    // Without a positive width the factor stays 1, which avoids dividing by zero.
    if (windowWidth > 0) pixelsPerPointX_ = static_cast<float>(drawableWidth_) / windowWidth;
    if (windowHeight > 0) pixelsPerPointY_ = static_cast<float>(drawableHeight_) / windowHeight;
}

Vector2 ScreenMapping::WindowToCanvas(Vector2 point) const {
    return DrawableToCanvas({point.x * pixelsPerPointX_, point.y * pixelsPerPointY_});
}

Vector2 ScreenMapping::NormalizedToCanvas(Vector2 fraction) const {
    return DrawableToCanvas({fraction.x * static_cast<float>(drawableWidth_),
                             fraction.y * static_cast<float>(drawableHeight_)});
}

}  // namespace engine
