#pragma once
// The settings: effects and music each switched on or off and turned up or down, and the
// access switches (colour-safe blocks, reduced motion, large text), over whatever screen opened
// it (the menu's gear, or the pause cover's). Every change is heard or seen and kept at once;
// DONE or Escape closes it.

#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/UI_Panel.h"

class SettingsPanel : public UI_Panel {
public:
    ENGINE_CLONEABLE(SettingsPanel)

    // One row's parts: the switch's face and word, and the volume's bar and figure.
    struct Row {
        engine::Ref<engine::Image> toggleFace;
        engine::Ref<engine::Text> toggleText;
        engine::Ref<engine::Image> level;
        engine::Ref<engine::Text> percent;
    };
    Row sound;
    Row music;
    // An access switch: its face and word.
    struct Switch {
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> text;
    };
    Switch safeColours;
    Switch reducedMotion;
    Switch largeText;

    static constexpr float volumeStep = 0.1f;

    void OnCreate() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Whether the scenes' settings panel is open: keys that would act under it wait.
    static bool AnyOpen();
    void ToggleSound();
    void ToggleMusic();
    // By whole steps, up (1) or down (-1).
    void ChangeSoundVolume(int steps);
    void ChangeMusicVolume(int steps);
    void ToggleSafeColours();
    void ToggleReducedMotion();
    void ToggleLargeText();
    // Shows the settings as they are.
    void Refresh();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    static void ShowRow(const Row& row, bool on, float volume);
    static void ShowSwitch(const Switch& row, bool on);
};
