/*
 * Builds a titled panel and fills its card with a heading and a column of rows, one for each entry
 * of a constant table. The table supplies the name, description, icon and hue, while the duration
 * comes from the game's data and reads the same on every row. Everything is placed once, and
 * nothing here updates it afterwards.
 */
#include "scenes/PowerUpsLayout.h"

#include <cmath>
#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "scenes/MenuLayout.h"
#include "scenes/UiBuild.h"
#include "ui/UI_Panel.h"

namespace scenes::ui {

using namespace engine;

namespace {

constexpr float kInnerWidth = 920;
constexpr float kHeadingY = -160;
constexpr float kRowTop = -230;
// 20 more than a row's height of 200, which is the gap left between neighbouring rows.
constexpr float kRowPitch = 220;
constexpr Vector2 kRowSize{kInnerWidth, 200};
constexpr float kIconSize = 120;

struct PowerUpEntry {
    const char* name;
    const char* does;
    IconKind icon;
    Color hue;
};
constexpr PowerUpEntry kPowerUps[] = {
    {"FIREBALL", "Shots pass through blocks", Icons::Fireball, Palette::PowerFireball},
    {"DOUBLE SHOT", "Two bullets every shot", Icons::DoubleShoot, Palette::PowerDoubleShoot},
    {"DOUBLE RATE", "Fires twice as fast", Icons::DoubleRate, Palette::PowerDoubleRate},
    {"DOUBLE DAMAGE", "Bullets hit twice as hard", Icons::DoubleDamage, Palette::PowerDoubleDamage},
    {"FREEZE", "Blocks crawl at 40% speed", Icons::Freeze, Palette::PowerFreeze},
};

// Aligns left by default and returns the text, so a caller can override that.
Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, float textSize, Color color) {
    Text* label = AddText(Widget(name, parent, anchor, position, size), text, textSize);
    label->alignment = TextAlign::Left;
    label->color = color;
    return label;
}

}  // namespace

UI_Panel* MakePowerUpsPanel(Transform* root) {
    UI_Panel* panel = MakeTitledPanel("PowersPanel", "POWER-UPS", root);
    Transform* card = panel->Holder->transform()->Find("Card");
    Label("Heading", card, {0.5f, 1}, {0, kHeadingY}, {kInnerWidth, 60},
          "SHOOT A DRIFTING BOX OPEN FOR ONE", 42, Palette::UiTextDim);
    // Rounded to whole seconds, so 7.6 would read "8 SEC". It is read once, so a later change
    // would not reach the labels.
    const std::string lasts =
        std::to_string(static_cast<int>(std::lround(Data::powerUp_Activate_duration))) + " SEC";
    // The count must match the entries of kPowerUps: a larger one would read past the table, a
    // smaller one would leave rows out.
    for (int i = 0; i < 5; ++i) {
        const PowerUpEntry& entry = kPowerUps[i];
        RectTransform* row = Widget(entry.name, card, {0.5f, 1},
                                    {0, kRowTop - kRowPitch * static_cast<float>(i)}, kRowSize);
        auto* face = row->gameObject()->AddComponent<Image>();
        face->color = Palette::UiPanelLight;
        face->cornerRadius = 36;
        face->style = std::string(Styles::kPanel);
        Transform* node = row->transform();
        auto* icon = Widget("Icon", node, {0, 0.5f}, {30, 0}, {kIconSize, kIconSize})
                         ->gameObject()
                         ->AddComponent<Image>();
        icon->sprite = Sprite::Icon(entry.icon, kIconSize, kIconSize);
        icon->preserveAspect = true;
        // The icon has a margin of 30 on both sides, so the text starts at 30 + 120 + 30 = 180.
        // That leaves 920 - 180 - 30 = 710, split into 497 for the name and 213 for the duration.
        const float left = 30 + kIconSize + 30;
        const float width = kRowSize.x - left - 30;
        Label("Name", node, {0, 1}, {left, -24}, {width * 0.7f, 70}, entry.name, 46, entry.hue);
        Label("Lasts", node, {1, 1}, {-30, -30}, {width * 0.3f, 56}, lasts, 34, Palette::UiTextDim)
            ->alignment = TextAlign::Right;
        Label("Does", node, {0, 0}, {left, 28}, {width, 70}, entry.does, 40, Palette::UiText);
    }
    return panel;
}

}  // namespace scenes::ui
