#pragma once
// The horizontal bands of the portrait screen that the interface and the field share: the HUD's
// band at the top during play, where blocks may not show their numbers, and the band between
// the menu's title and START where the menu shows the level's ground. In canvas pixels (1080 x
// 1920) and as heights of the view (0 at the bottom edge, 1 at the top), which the letterbox makes
// the same at every window shape.

namespace scenes::bands {

inline constexpr float kCanvasHeight = 1920;

// A height of the view, from pixels below the top edge or above the bottom edge.
constexpr float FromTop(float pixels) {
    return 1 - pixels / kCanvasHeight;
}
constexpr float FromBottom(float pixels) {
    return pixels / kCanvasHeight;
}

// The score, the pause button and the power-up countdown end 264 pixels down; the band leaves
// room below them for half a block's number, so a block entering at its edge is read clear of
// them.
inline constexpr float kHudBottom = 300;

// The menu: the high score ends 360 pixels down and START starts 550 pixels up; the ground is
// centred between them with a margin on each side.
inline constexpr float kMenuFieldTop = 390;
inline constexpr float kMenuFieldBottom = 580;

}  // namespace scenes::bands
