#pragma once
// The game's colours, in one place so every screen shares one flat palette: a deep night-blue
// field, four ground tile colours in two shades each, the blocks' hit-point ends, the pickups
// and power-ups, and the interface.

#include "engine/core/Color.h"

namespace engine {

struct Palette {
    // The field and the bars around the 9:16 view.
    static constexpr Color Background = Color::FromBytes(24, 28, 44);
    static constexpr Color Letterbox = Color::FromBytes(10, 12, 20);
    static constexpr Color Shadow = Color::FromBytes(0, 0, 0, 90);

    // Ground tiles: a light and a dark shade each, for a checkered field.
    static constexpr Color GroundGreen = Color::FromBytes(92, 196, 120);
    static constexpr Color GroundGreenDark = Color::FromBytes(70, 170, 100);
    static constexpr Color GroundPink = Color::FromBytes(236, 128, 170);
    static constexpr Color GroundPinkDark = Color::FromBytes(212, 104, 150);
    static constexpr Color GroundBlue = Color::FromBytes(96, 150, 232);
    static constexpr Color GroundBlueDark = Color::FromBytes(74, 126, 210);
    static constexpr Color GroundYellow = Color::FromBytes(240, 200, 90);
    static constexpr Color GroundYellowDark = Color::FromBytes(218, 176, 66);

    // Blocks run from red at full hit points to green when nearly gone.
    static constexpr Color BlockMaxHp = Color::FromBytes(255, 69, 69);
    static constexpr Color BlockMinHp = Color::FromBytes(83, 220, 0);
    static constexpr Color BlockText = Color::FromBytes(255, 255, 255);
    static constexpr Color BlockTextOutline = Color::FromBytes(40, 20, 30, 150);
    static constexpr Color Boss = Color::FromBytes(150, 70, 220);
    static constexpr Color BossFace = Color::FromBytes(34, 24, 46);

    // The player's piece, its gun and what it fires.
    static constexpr Color Player = Color::FromBytes(64, 168, 255);
    static constexpr Color PlayerDark = Color::FromBytes(36, 110, 200);
    static constexpr Color Bullet = Color::FromBytes(255, 236, 150);
    static constexpr Color AimLine = Color::FromBytes(255, 255, 255, 110);
    static constexpr Color Cursor = Color::FromBytes(255, 255, 255, 220);
    static constexpr Color Fire = Color::FromBytes(255, 120, 30);
    static constexpr Color FireCore = Color::FromBytes(255, 225, 100);
    static constexpr Color Ice = Color::FromBytes(140, 220, 255);
    static constexpr Color FinishLine = Color::FromBytes(255, 80, 96, 200);
    // A block at the finish line: the line's pulse and the view's vignette.
    static constexpr Color Alarm = Color::FromBytes(255, 44, 64);
    static constexpr Color Vignette = Color::FromBytes(230, 16, 40);

    // Pickups and currencies.
    static constexpr Color Coin = Color::FromBytes(255, 200, 45);
    static constexpr Color CoinDark = Color::FromBytes(214, 146, 20);
    static constexpr Color Gem = Color::FromBytes(48, 176, 245);
    static constexpr Color Heart = Color::FromBytes(255, 72, 104);

    // Power-up boxes, one hue each.
    static constexpr Color PowerFireball = Color::FromBytes(255, 130, 40);
    static constexpr Color PowerDoubleShoot = Color::FromBytes(110, 150, 255);
    static constexpr Color PowerDoubleRate = Color::FromBytes(150, 240, 80);
    static constexpr Color PowerDoubleDamage = Color::FromBytes(255, 80, 140);
    static constexpr Color PowerFreeze = Color::FromBytes(140, 225, 255);

    // Interface.
    static constexpr Color UiPanel = Color::FromBytes(36, 42, 66);
    static constexpr Color UiPanelLight = Color::FromBytes(54, 62, 94);
    static constexpr Color UiOverlay = Color::FromBytes(8, 10, 18, 170);
    static constexpr Color UiText = Color::FromBytes(255, 255, 255);
    static constexpr Color UiTextDim = Color::FromBytes(170, 178, 204);
    static constexpr Color UiButton = Color::FromBytes(255, 176, 40);
    static constexpr Color UiButtonGreen = Color::FromBytes(86, 204, 96);
    static constexpr Color UiButtonBlue = Color::FromBytes(72, 146, 255);
    static constexpr Color UiButtonRed = Color::FromBytes(240, 78, 88);
    static constexpr Color UiDisabled = Color::FromBytes(110, 116, 136);
    // A price the player cannot pay yet.
    static constexpr Color UiWarning = Color::FromBytes(255, 110, 110);
    static constexpr Color UiLock = Color::FromBytes(176, 184, 204);
    static constexpr Color UiBubble = Color::FromBytes(250, 250, 255);
    static constexpr Color UiBubbleText = Color::FromBytes(40, 44, 66);
};

}  // namespace engine
