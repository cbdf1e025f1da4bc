#pragma once
// The main menu's toolbar: the row of options at the bottom of the menu and the option panel
// each one opens. It slides in at idle and hides while a level is played.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/widgets/Sprite.h"
#include "ui/UI_Panel.h"

class ToolbarFocus;
class ToolbarObject;

class Toolbar : public UI_Panel {
public:
    ENGINE_CLONEABLE(Toolbar)

    struct ToolbarOption {
        std::string name;
        engine::Sprite sprite;
        engine::Ref<UI_Panel> Panel;
        // The default option; the last one with it set wins.
        bool focusOnStart = false;
        // Above 0: locked with "Unlock At level N" until the player reaches level N.
        int levelRequired = 0;
        // Locked with "Coming Soon".
        bool onlyInDebug = false;
    };

    // Where the bar rests once it has slid in (anchored y).
    static constexpr float shownY = 90;
    static constexpr float slideDuration = 0.5f;

    engine::Sprite lockSp;
    std::vector<ToolbarOption> options;
    engine::Ref<ToolbarFocus> focus;
    engine::Ref<ToolbarObject> templateObj;
    // One button per option, at the option's index.
    std::vector<engine::Ref<ToolbarObject>> toolbarObjs;
    int currentOption = -1;
    int defaultStartOption = 0;

    void InitializePanel() override;
    void OnIdle() override;
    void OnGameStarted() override;

    void SetOptions();
    void updateOptions();
    void SelectTool(int id);
    void FocusAt(int id);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    // The button of option `id`, or null with an error naming the fault.
    ToolbarObject* ButtonAt(int id, const char* caller) const;
    // The player's level as shown (the stored index + 1).
    static int PlayerLevel();
};
