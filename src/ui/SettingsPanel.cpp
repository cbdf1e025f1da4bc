/*
 * Changes the sound and access settings one field at a time and redraws the rows from what is
 * stored. Each change copies the current settings, alters the copy and hands it whole to
 * GameSounds or GameAccess. Refresh then reads the settings back from there, so the panel keeps no
 * values of its own that could drift from them. Open refreshes before it shows, and a key press
 * closes the panel only while it is open.
 */
#include "ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Palette.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/events/EventBus.h"
#include "engine/input/KeyEvent.h"
#include "game/GameAccess.h"
#include "game/GameSounds.h"

namespace {

// Counts in whole steps, so small float errors do not add up over many presses and a volume
// between steps snaps to one: 0.34 one step down is 3.4 - 1 = 2.4, rounded to 2, giving 0.2. Past
// the ends it is clamped: 1.0 one step up stays 1.0.
float Stepped(float volume, int steps) {
    const float stepped =
        std::round(volume / SettingsPanel::volumeStep + static_cast<float>(steps));
    return std::clamp(stepped * SettingsPanel::volumeStep, 0.0f, 1.0f);
}

template <class Change>
void ChangeSettings(Change change) {
    // The settings are edited as a copy, so the sounds learn of the change only through
    // ChangeSettings, and fields the change leaves alone go back with their current values.
    GameSounds& sounds = GameSounds::Current();
    engine::AudioSettings settings = sounds.Settings();
    change(settings);
    sounds.ChangeSettings(settings);
}

}  // namespace

void SettingsPanel::OnCreate() {
    // The subscription is made once at creation and not on opening, so the handler itself has to
    // check IsOpen.
    engine::Engine::Current().Events().Subscribe<engine::KeyEvent>(
        this, [this](engine::KeyEvent& e) {
            if (e.down && (e.key == "Escape" || e.key == "PadB") && IsOpen()) Close();
        });
}

void SettingsPanel::Open() {
    // Refreshed first, so the panel does not appear with the values of its last showing.
    Refresh();
    Show();
}

void SettingsPanel::Close() {
    Hide();
}

bool SettingsPanel::IsOpen() const {
    const engine::RectTransform* holder = Holder.Get();
    // A panel without a holder counts as closed, so it holds back no keys through AnyOpen.
    return holder != nullptr && holder->gameObject()->ActiveSelf();
}

bool SettingsPanel::AnyOpen() {
    const SettingsPanel* panel =
        engine::Engine::Current().Scenes().FindFirstObjectOfType<SettingsPanel>();
    return panel != nullptr && panel->IsOpen();
}

void SettingsPanel::ToggleSound() {
    // Only the switch flips; the volume stays, so turning the effects on again brings back the
    // same level.
    ChangeSettings([](engine::AudioSettings& s) { s.effectsOn = !s.effectsOn; });
    Refresh();
}

void SettingsPanel::ToggleMusic() {
    ChangeSettings([](engine::AudioSettings& s) { s.musicOn = !s.musicOn; });
    Refresh();
}

void SettingsPanel::ChangeSoundVolume(int steps) {
    ChangeSettings(
        [steps](engine::AudioSettings& s) { s.effectsVolume = Stepped(s.effectsVolume, steps); });
    Refresh();
}

void SettingsPanel::ChangeMusicVolume(int steps) {
    ChangeSettings(
        [steps](engine::AudioSettings& s) { s.musicVolume = Stepped(s.musicVolume, steps); });
    Refresh();
}

void SettingsPanel::ToggleSafeColours() {
    // A copy again: the flipped switch takes effect through Change, which gets the other switches
    // along with it.
    AccessSettings settings = GameAccess::Current().Settings();
    settings.safeColours = !settings.safeColours;
    GameAccess::Current().Change(settings);
    Refresh();
}

void SettingsPanel::ToggleReducedMotion() {
    AccessSettings settings = GameAccess::Current().Settings();
    settings.reducedMotion = !settings.reducedMotion;
    GameAccess::Current().Change(settings);
    Refresh();
}

void SettingsPanel::ToggleLargeText() {
    AccessSettings settings = GameAccess::Current().Settings();
    settings.largeText = !settings.largeText;
    GameAccess::Current().Change(settings);
    Refresh();
}

void SettingsPanel::Refresh() {
    const engine::AudioSettings& settings = GameSounds::Current().Settings();
    ShowRow(sound, settings.effectsOn, settings.effectsVolume);
    ShowRow(music, settings.musicOn, settings.musicVolume);
    const AccessSettings& access = GameAccess::Current().Settings();
    ShowSwitch(safeColours, access.safeColours);
    ShowSwitch(reducedMotion, access.reducedMotion);
    ShowSwitch(largeText, access.largeText);
}

void SettingsPanel::ShowSwitch(const Switch& row, bool on) {
    if (engine::Image* face = row.face.Get()) {
        face->color = on ? Palette::UiButtonGreen : Palette::UiDisabled;
    }
    if (engine::Text* text = row.text.Get()) text->text = on ? "ON" : "OFF";
}

void SettingsPanel::ShowRow(const Row& row, bool on, float volume) {
    if (engine::Image* face = row.toggleFace.Get()) {
        face->color = on ? Palette::UiButtonGreen : Palette::UiDisabled;
    }
    if (engine::Text* text = row.toggleText.Get()) text->text = on ? "ON" : "OFF";
    if (engine::Image* level = row.level.Get()) {
        // The bar keeps showing the volume while the sound is off; the colour alone marks it as
        // off.
        level->fillAmount = volume;
        level->color = on ? Palette::UiButton : Palette::UiDisabled;
    }
    if (engine::Text* percent = row.percent.Get()) {
        // Rounded to the nearest whole figure, where a plain cast would cut it: 0.578 shows as
        // 58%, not 57%.
        percent->text = std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
    }
}

void SettingsPanel::RemapReferences(const engine::CloneMap& map) {
    UI_Panel::RemapReferences(map);
    // The rows' references sit inside structs, so a part added to Row or Switch needs its own line
    // here to be remapped in a clone.
    for (Row* row : {&sound, &music}) {
        map.Remap(row->toggleFace);
        map.Remap(row->toggleText);
        map.Remap(row->level);
        map.Remap(row->percent);
    }
    for (Switch* row : {&safeColours, &reducedMotion, &largeText}) {
        map.Remap(row->face);
        map.Remap(row->text);
    }
}
