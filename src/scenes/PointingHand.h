#pragma once
// The pointing hand, one look wherever the game shows the player what to press: the tutorial
// draws it on the field, the menu on the canvas at the size the tutorial's camera shows it.
// The fingertip is at the pointer's own position, the hand hangs below it and bobs down and up.

#include "scenes/GameScenes.h"
#include "scenes/ScreenBands.h"

namespace scenes::pointing {

// World units and seconds.
inline constexpr float kSize = 1.1f;
inline constexpr float kBob = 0.25f;
inline constexpr float kBobSeconds = 0.45f;

// The canvas spans the camera's view from top to bottom.
inline constexpr float kCanvasPerUnit = bands::kCanvasHeight / (2 * kCameraSize);
inline constexpr float kCanvasSize = kSize * kCanvasPerUnit;
inline constexpr float kCanvasBob = kBob * kCanvasPerUnit;

}  // namespace scenes::pointing
