/*
 * Lays out the settings card and connects its controls to a SettingsPanel. MakeSettings creates
 * the panel, then the sound and music rows, the access switches, a Done button and up to two gear
 * buttons that open it. The row builders store the widgets that show a setting's state in the
 * panel's own fields, and take pointers to the panel's methods for what a press does. Every button
 * is connected through Bind, so a press reaches the panel only while it still exists.
 */
#include "scenes/SettingsLayout.h"

#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Styles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "scenes/UiBuild.h"
#include "ui/SettingsPanel.h"

namespace scenes {

using namespace engine;
using namespace scenes::ui;

namespace {

constexpr Vector2 kCardSize{920, 1640};
constexpr float kCardY = 0;
constexpr float kSoundRowY = 470;
constexpr float kMusicRowY = 130;
// The access switches, one a line, under the sound.
constexpr float kFirstSwitchY = -150;
// 20 more than the height of a toggle, so toggles on neighbouring lines do not touch.
constexpr float kSwitchPitch = 140;
constexpr float kSwitchTextSize = 52;
// Within a row: the name and its switch above, the volume under them.
constexpr float kRowTop = 70;
constexpr float kRowBottom = -75;
constexpr Vector2 kToggleSize{240, 120};
constexpr Vector2 kStepSize{130, 120};
constexpr Vector2 kTrackSize{400, 56};
constexpr Vector2 kDoneSize{460, 150};
constexpr float kBarGear = 120;
constexpr float kCoverGear = 130;

// The buttons may outlive the panel when the scene goes, so they hold it weakly.
template <class Call>
void Bind(Button* button, SettingsPanel* panel, Call call) {
    // The Ref is tested at each press, and a press after the panel is gone does nothing. Both
    // captures are copies, since the listener runs after Bind has returned.
    button->AddListener([self = Ref<SettingsPanel>(panel), call] {
        if (SettingsPanel* live = self.Get()) call(*live);
    });
}

// Call it only on a rect that AddButton has already filled: neither the Label child nor its Text
// is checked for null.
Text* LabelOf(RectTransform* button) {
    return button->transform()->Find("Label")->gameObject()->GetComponent<Text>();
}

// Fills row with the widgets of one volume setting and binds its three buttons. The toggle sits 70
// above y and the volume 75 below it: for SOUND at 470 that is 540 and 395. The member pointers
// let one builder serve both sound and music.
void MakeRow(SettingsPanel* panel, Transform* card, const char* name, float y,
             SettingsPanel::Row& row, void (SettingsPanel::*toggle)(),
             void (SettingsPanel::*change)(int)) {
    const std::string prefix = std::string(name) + " ";
    auto named = [&prefix](const char* part) {
        return prefix + part;
    };
    Text* label =
        AddText(Widget(name, card, {0.5f, 0.5f}, {-170, y + kRowTop}, {480, 110}), name, 70);
    label->alignment = TextAlign::Left;

    Image* face = nullptr;
    RectTransform* toggleRect =
        Widget(named("Toggle").c_str(), card, {0.5f, 0.5f}, {270, y + kRowTop}, kToggleSize);
    Bind(AddButton(toggleRect, "ON", 60, &face), panel,
         [toggle](SettingsPanel& live) { (live.*toggle)(); });
    // Half the height, 60 of 120, turns the ends into half circles.
    face->cornerRadius = kToggleSize.y / 2;
    row.toggleFace = face;
    row.toggleText = LabelOf(toggleRect);

    // Both step buttons call the same method, with -1 here and 1 from the next one.
    Bind(AddButton(
             Widget(named("Down").c_str(), card, {0.5f, 0.5f}, {-320, y + kRowBottom}, kStepSize),
             "-", 80),
         panel, [change](SettingsPanel& live) { (live.*change)(-1); });
    Bind(
        AddButton(Widget(named("Up").c_str(), card, {0.5f, 0.5f}, {320, y + kRowBottom}, kStepSize),
                  "+", 80),
        panel, [change](SettingsPanel& live) { (live.*change)(1); });

    RectTransform* track =
        Widget(named("Volume").c_str(), card, {0.5f, 0.5f}, {0, y + kRowBottom}, kTrackSize);
    auto* back = track->gameObject()->AddComponent<Image>();
    back->color = Palette::UiPanelLight;
    back->cornerRadius = kTrackSize.y / 2;
    auto* level = Widget("Level", track->transform(), {0.5f, 0.5f}, {0, 0}, kTrackSize)
                      ->gameObject()
                      ->AddComponent<Image>();
    level->cornerRadius = kTrackSize.y / 2;
    // The bar starts at the full size of the track, in step with the "100%" text beside it.
    row.level = level;
    row.percent = AddText(Widget("Percent", track->transform(), {0.5f, 0.5f}, {0, 0}, kTrackSize),
                          "100%", 40);
}

// Like MakeRow without the volume: the name and the toggle share one line at y, and the button's
// text starts as OFF.
void MakeSwitch(SettingsPanel* panel, Transform* card, const char* name, float y,
                SettingsPanel::Switch& row, void (SettingsPanel::*toggle)()) {
    Text* label =
        AddText(Widget(name, card, {0.5f, 0.5f}, {-150, y}, {520, 110}), name, kSwitchTextSize);
    label->alignment = TextAlign::Left;
    Image* face = nullptr;
    RectTransform* toggleRect =
        Widget((std::string(name) + " Toggle").c_str(), card, {0.5f, 0.5f}, {270, y}, kToggleSize);
    Bind(AddButton(toggleRect, "OFF", 60, &face), panel,
         [toggle](SettingsPanel& live) { (live.*toggle)(); });
    face->cornerRadius = kToggleSize.y / 2;
    row.face = face;
    row.text = LabelOf(toggleRect);
}

// A round button with the cog on it.
Button* MakeGear(Transform* parent, Vector2 anchor, Vector2 position, float size) {
    RectTransform* rect = Widget("Settings", parent, anchor, position, {size, size});
    auto* face = rect->gameObject()->AddComponent<Image>();
    face->sprite = Sprite::Shape(ShapeKind::Circle, size, size);
    face->color = Palette::UiPanelLight;
    face->style = std::string(Styles::kButton);
    // The face takes the presses for the whole gear and is also the graphic the button works on.
    face->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    // The cog takes 68% of the face: 81.6 across on the 120 gear, 88.4 on the 130 one.
    const float icon = size * 0.68f;
    Widget("Icon", rect->transform(), {0.5f, 0.5f}, {0, 0}, {icon, icon})
        ->gameObject()
        ->AddComponent<Image>()
        ->sprite = Sprite::Icon(Icons::Gear, icon, icon);
    return button;
}

}  // namespace

// The panel comes first because the rows write into its fields and the buttons keep a reference to
// it. Either resourcesBar or pauseSlot may be null, and the gear for that place is then left out.
SettingsPanel* MakeSettings(Transform* root, Transform* resourcesBar, Transform* pauseSlot) {
    auto* panel = MakePanel<SettingsPanel>("SettingsPanel", root, false);
    Transform* holder = panel->Holder.Get()->transform();
    // A cover: presses stay on the panel.
    auto* shade = holder->gameObject()->AddComponent<Image>();
    shade->color = Palette::UiOverlay;
    shade->raycastTarget = true;

    RectTransform* card = Widget("Card", holder, {0.5f, 0.5f}, {0, kCardY}, kCardSize);
    auto* cardFace = card->gameObject()->AddComponent<Image>();
    cardFace->color = Palette::UiPanel;
    cardFace->cornerRadius = 60;
    cardFace->style = std::string(Styles::kPanel);
    Transform* inside = card->transform();
    AddText(Widget("Title", inside, {0.5f, 1}, {0, -40}, {800, 130}), "SETTINGS", 96);
    MakeRow(panel, inside, "SOUND", kSoundRowY, panel->sound, &SettingsPanel::ToggleSound,
            &SettingsPanel::ChangeSoundVolume);
    MakeRow(panel, inside, "MUSIC", kMusicRowY, panel->music, &SettingsPanel::ToggleMusic,
            &SettingsPanel::ChangeMusicVolume);
    MakeSwitch(panel, inside, "SAFE COLOURS", kFirstSwitchY, panel->safeColours,
               &SettingsPanel::ToggleSafeColours);
    // Each switch sits one pitch below the last: -150, -290, then -430.
    MakeSwitch(panel, inside, "REDUCED MOTION", kFirstSwitchY - kSwitchPitch, panel->reducedMotion,
               &SettingsPanel::ToggleReducedMotion);
    MakeSwitch(panel, inside, "LARGE TEXT", kFirstSwitchY - 2 * kSwitchPitch, panel->largeText,
               &SettingsPanel::ToggleLargeText);

    // AddButton hands the face back through this pointer, so its colour and corners can be set
    // only after the call.
    Image* doneFace = nullptr;
    Bind(AddButton(Widget("Done", inside, {0.5f, 0}, {0, 120}, kDoneSize), "DONE", 76, &doneFace),
         panel, [](SettingsPanel& live) { live.Close(); });
    doneFace->color = Palette::UiButtonGreen;
    doneFace->cornerRadius = kDoneSize.y / 2;
    Text* hint = AddText(Widget("Hint", inside, {0.5f, 0}, {0, 40}, {800, 60}),
                         "M mutes and unmutes all sound", 38);
    hint->color = Palette::UiTextDim;

    // Both gears open this same panel, so a setting changed from one place shows when it is opened
    // from the other.
    if (resourcesBar != nullptr) {
        Bind(MakeGear(resourcesBar, {1, 0.5f}, {0, 0}, kBarGear), panel,
             [](SettingsPanel& live) { live.Open(); });
    }
    if (pauseSlot != nullptr) {
        Bind(MakeGear(pauseSlot, {0.5f, 0.5f}, {0, 0}, kCoverGear), panel,
             [](SettingsPanel& live) { live.Open(); });
    }
    return panel;
}

}  // namespace scenes
