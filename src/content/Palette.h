#pragma once
// The game's colours, in one place so every screen shares one flat palette: a deep night-blue
// field, four ground tile colours in two shades each, the blocks' hit-point ends, the pickups
// and power-ups, and the interface.

#include "engine/core/Color.h"

struct Palette {
    // The field and the bars around the 9:16 view.
    static constexpr engine::Color Background = engine::Color::FromBytes(24, 28, 44);
    static constexpr engine::Color Letterbox = engine::Color::FromBytes(10, 12, 20);
    static constexpr engine::Color Shadow = engine::Color::FromBytes(0, 0, 0, 90);

    // Ground tiles: a light and a dark shade each, for a checkered field.
    static constexpr engine::Color GroundGreen = engine::Color::FromBytes(92, 196, 120);
    static constexpr engine::Color GroundGreenDark = engine::Color::FromBytes(70, 170, 100);
    static constexpr engine::Color GroundPink = engine::Color::FromBytes(236, 128, 170);
    static constexpr engine::Color GroundPinkDark = engine::Color::FromBytes(212, 104, 150);
    static constexpr engine::Color GroundBlue = engine::Color::FromBytes(96, 150, 232);
    static constexpr engine::Color GroundBlueDark = engine::Color::FromBytes(74, 126, 210);
    static constexpr engine::Color GroundYellow = engine::Color::FromBytes(240, 200, 90);
    static constexpr engine::Color GroundYellowDark = engine::Color::FromBytes(218, 176, 66);

    // Blocks run from red at full hit points to green when nearly gone.
    static constexpr engine::Color BlockMaxHp = engine::Color::FromBytes(255, 69, 69);
    static constexpr engine::Color BlockMinHp = engine::Color::FromBytes(83, 220, 0);
    // The colour-safe scale (a setting): teal at full hit points to amber when nearly gone, apart
    // in lightness and along the blue-yellow axis that red-green colour blindness keeps, but
    // never blue, so that the blue piece stands apart from every block (PieceLookTest), and
    // light enough to stand out on the dark field.
    static constexpr engine::Color SafeBlockMaxHp = engine::Color::FromBytes(40, 120, 120);
    static constexpr engine::Color SafeBlockMinHp = engine::Color::FromBytes(255, 200, 40);
    static constexpr engine::Color BlockText = engine::Color::FromBytes(255, 255, 255);
    static constexpr engine::Color BlockTextOutline = engine::Color::FromBytes(40, 20, 30, 150);
    static constexpr engine::Color Boss = engine::Color::FromBytes(150, 70, 220);
    static constexpr engine::Color BossFace = engine::Color::FromBytes(34, 24, 46);
    // The marks of the later kinds: a splitter's seam, a drifter's arrows, a shield's frame
    // and badge.
    static constexpr engine::Color SplitSeam = engine::Color::FromBytes(34, 24, 46, 220);
    static constexpr engine::Color DriftArrow = engine::Color::FromBytes(255, 255, 255, 230);
    static constexpr engine::Color Shield = engine::Color::FromBytes(170, 225, 255);
    static constexpr engine::Color ShieldBadge = engine::Color::FromBytes(40, 90, 170);

    // The player's piece, its gun and what it fires.
    // Two looks of one blue piece: the bright one on dark ground, the deep one on light ground,
    // so that it stands apart from every group's ground (PieceLook).
    static constexpr engine::Color Player = engine::Color::FromBytes(64, 168, 255);
    static constexpr engine::Color PlayerDark = engine::Color::FromBytes(36, 110, 200);
    static constexpr engine::Color PlayerDeep = engine::Color::FromBytes(24, 48, 140);
    static constexpr engine::Color PlayerDeepDark = engine::Color::FromBytes(12, 24, 80);
    static constexpr engine::Color Bullet = engine::Color::FromBytes(255, 236, 150);
    static constexpr engine::Color AimLine = engine::Color::FromBytes(255, 255, 255, 110);
    static constexpr engine::Color Cursor = engine::Color::FromBytes(255, 255, 255, 220);
    static constexpr engine::Color Fire = engine::Color::FromBytes(255, 120, 30);
    static constexpr engine::Color FireCore = engine::Color::FromBytes(255, 225, 100);
    static constexpr engine::Color Ice = engine::Color::FromBytes(140, 220, 255);
    static constexpr engine::Color FinishLine = engine::Color::FromBytes(255, 80, 96, 200);
    // A block at the finish line: the line's pulse and the view's vignette.
    static constexpr engine::Color Alarm = engine::Color::FromBytes(255, 44, 64);
    static constexpr engine::Color Vignette = engine::Color::FromBytes(230, 16, 40);

    // Pickups and currencies.
    static constexpr engine::Color Coin = engine::Color::FromBytes(255, 200, 45);
    static constexpr engine::Color CoinDark = engine::Color::FromBytes(214, 146, 20);
    static constexpr engine::Color Gem = engine::Color::FromBytes(48, 176, 245);
    static constexpr engine::Color Heart = engine::Color::FromBytes(255, 72, 104);

    // Power-up boxes, one hue each.
    static constexpr engine::Color PowerFireball = engine::Color::FromBytes(255, 130, 40);
    static constexpr engine::Color PowerDoubleShoot = engine::Color::FromBytes(110, 150, 255);
    static constexpr engine::Color PowerDoubleRate = engine::Color::FromBytes(150, 240, 80);
    static constexpr engine::Color PowerDoubleDamage = engine::Color::FromBytes(255, 80, 140);
    static constexpr engine::Color PowerFreeze = engine::Color::FromBytes(140, 225, 255);

    // Interface.
    static constexpr engine::Color UiPanel = engine::Color::FromBytes(36, 42, 66);
    static constexpr engine::Color UiPanelLight = engine::Color::FromBytes(54, 62, 94);
    static constexpr engine::Color UiOverlay = engine::Color::FromBytes(8, 10, 18, 170);
    static constexpr engine::Color UiText = engine::Color::FromBytes(255, 255, 255);
    static constexpr engine::Color UiTextDim = engine::Color::FromBytes(170, 178, 204);
    static constexpr engine::Color UiButton = engine::Color::FromBytes(255, 176, 40);
    static constexpr engine::Color UiButtonGreen = engine::Color::FromBytes(86, 204, 96);
    static constexpr engine::Color UiButtonBlue = engine::Color::FromBytes(72, 146, 255);
    static constexpr engine::Color UiButtonRed = engine::Color::FromBytes(240, 78, 88);
    static constexpr engine::Color UiDisabled = engine::Color::FromBytes(110, 116, 136);
    // A price the player cannot pay yet.
    static constexpr engine::Color UiWarning = engine::Color::FromBytes(255, 110, 110);
    static constexpr engine::Color UiLock = engine::Color::FromBytes(176, 184, 204);
    static constexpr engine::Color UiBubble = engine::Color::FromBytes(250, 250, 255);
    static constexpr engine::Color UiBubbleText = engine::Color::FromBytes(40, 44, 66);
};
