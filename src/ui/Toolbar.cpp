/*
 * Builds the menu's row of buttons from the options and keeps one of them focused. SetOptions
 * clones the template once per option, and updateOptions locks or unlocks the buttons by the
 * player's level. A button's id is its index in both toolbarObjs and options, so the two lists
 * must keep the same order. FocusAt alone moves currentOption: it swaps the option panels and lets
 * the highlight stand in for the hidden button. Showing the bar goes back to the default option,
 * and hiding it hides the focused option's panel too.
 */
#include "ui/Toolbar.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "engine/input/KeyEvent.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/GameSounds.h"
#include "progress/DataController.h"
#include "ui/CommonUI.h"
#include "ui/IToolbarItem.h"
#include "ui/SettingsPanel.h"
#include "ui/ToolbarFocus.h"
#include "ui/ToolbarObject.h"
#include "ui/UIManager.h"

void Toolbar::InitializePanel() {
    if (engine::RectTransform* holder = Holder.Get()) {
        engine::WidgetTweens::AnchorMoveY(holder, shownY, slideDuration)
            .SetEase(engine::Ease::InOutCubic);
    }
    // The buttons have to exist before updateOptions can lock them, as it goes through
    // toolbarObjs.
    SetOptions();
    updateOptions();
}

void Toolbar::SetOptions() {
    toolbarObjs.clear();
    // Having no options is not an error, so this comes before the check that logs a missing holder
    // or template.
    if (options.empty()) return;
    engine::RectTransform* holder = Holder.Get();
    ToolbarObject* source = templateObj.Get();
    if (holder == nullptr || source == nullptr) {
        engine::Log::Error(std::string("Toolbar has no ") +
                           (holder == nullptr ? "Holder" : "templateObj"));
        return;
    }
    int start = 0;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const ToolbarOption& option = options[i];
        engine::GameObject* copy =
            engine::GameObject::Instantiate(*source->gameObject(), holder->transform());
        // The template rests inactive outside the row; its copies take part in it.
        copy->SetActive(true);
        copy->name = "Option " + option.name;
        auto* button = copy->GetComponent<ToolbarObject>();
        button->toolbar = this;
        button->id = i;
        button->SetToolObj(option, true);
        if (UI_Panel* panel = option.Panel.Get()) {
            // Every option's panel is initialised and hidden here, so that after the FocusAt below
            // only the starting option's panel has been shown.
            panel->InitializePanel();
            panel->Hide();
        } else {
            engine::Log::Error("Toolbar option " + engine::Quoted(option.name) + " has no Panel");
        }
        toolbarObjs.emplace_back(button);
        if (option.focusOnStart) start = i;
    }
    defaultStartOption = start;
    FocusAt(start);
}

void Toolbar::updateOptions() {
    const int level = PlayerLevel();
    // The shorter list sets the count: when SetOptions stopped early, options has entries but
    // toolbarObjs is empty.
    const int count = static_cast<int>(std::min(options.size(), toolbarObjs.size()));
    for (int i = 0; i < count; ++i) {
        const ToolbarOption& option = options[i];
        ToolbarObject* button = toolbarObjs[i].Get();
        if (button == nullptr) continue;
        // A level lock lasts until the player reaches that level: a lock that promises
        // "Unlock At level 3" has to keep its word.
        if (option.levelRequired > 0 && level < option.levelRequired) {
            // With levelRequired 3, a stored index of 1 is level 2 and locks; index 2 is level 3
            // and falls through to the next check.
            button->LockToolObj("Unlock At level " + std::to_string(option.levelRequired), lockSp);
        } else if (option.onlyInDebug) {
            // Tested after the level, so reaching the required level turns the first message into
            // this one but does not open the option.
            button->LockToolObj("Coming Soon", lockSp);
        } else {
            if (button->isLocked) button->UnlockToolObj();
            // Only the panels of unlocked options hear of the idle state; a locked option's panel
            // is passed over.
            if (UI_Panel* panel = option.Panel.Get()) panel->OnIdle();
        }
    }
    // The highlight shows the focused button's name and icon, which a lock may just have changed.
    if (currentOption >= 0 && currentOption < count) {
        if (ToolbarFocus* highlight = focus.Get()) {
            if (ToolbarObject* button = toolbarObjs[currentOption].Get()) {
                highlight->SetAsToolbarObject(*button);
            }
        }
    }
}

// A locked option leaves the focus where it is and answers with a sound and the button's
// tool_name. The lock is checked here and not in FocusAt, which focuses any valid id it is given.
void Toolbar::SelectTool(int id) {
    ToolbarObject* button = ButtonAt(id, "SelectTool");
    if (button == nullptr) return;
    if (!button->isLocked) {
        FocusAt(id);
        return;
    }
    GameSounds::Locked();
    CommonUI::Say(button->tool_name);
}

void Toolbar::FocusAt(int id) {
    ToolbarObject* next = ButtonAt(id, "FocusAt");
    // Left before anything changes, so a bad id keeps the old focus whole.
    if (next == nullptr) return;
    // Before the first focus currentOption is -1 and there is nothing to put back. The old button
    // and panel are restored before the new ones are touched, so focusing the current option again
    // also works: its button is shown and hidden, its panel hidden and shown. OnShow relies on
    // this to bring back a panel that OnHide has hidden.
    if (currentOption >= 0 && currentOption < static_cast<int>(toolbarObjs.size())) {
        if (ToolbarObject* previous = toolbarObjs[currentOption].Get()) {
            previous->gameObject()->SetActive(true);
        }
        if (UI_Panel* panel = options[currentOption].Panel.Get()) panel->Hide();
    }
    currentOption = id;
    next->gameObject()->SetActive(false);
    if (UI_Panel* panel = options[id].Panel.Get()) {
        panel->Show();
        if (auto* item = panel->gameObject()->GetComponent<IToolbarItem>()) item->OnSelected();
    }
    ToolbarFocus* highlight = focus.Get();
    if (highlight == nullptr) {
        engine::Log::Error("Toolbar has no focus");
        return;
    }
    highlight->SetAsToolbarObject(*next);
    // Right after the hidden button: the row then draws the highlight in that button's place.
    highlight->transform()->SetSiblingIndex(id + 1);
}

void Toolbar::OnCreate() {
    // A controller's B goes back from any option to the default one, the main panel.
    engine::Engine::Current().Events().Subscribe<engine::KeyEvent>(
        this, [this](engine::KeyEvent& e) {
            if (!e.down || e.key != "PadB" || SettingsPanel::AnyOpen()) return;
            const engine::RectTransform* holder = Holder.Get();
            // The handler stays subscribed while a level is played, so B must do nothing when the
            // bar is not visible.
            if (holder == nullptr || !holder->gameObject()->ActiveInHierarchy()) return;
            // Already on the default option, a further press would only hide and show the same
            // panel and call OnSelected again.
            if (currentOption != defaultStartOption) FocusAt(defaultStartOption);
        });
}

void Toolbar::OnShow() {
    // Every return to the menu starts on the default option.
    if (!toolbarObjs.empty()) FocusAt(defaultStartOption);
}

void Toolbar::OnHide() {
    // Without buttons no option has been focused, so there is no panel to hide.
    if (toolbarObjs.empty()) return;
    if (currentOption < 0 || currentOption >= static_cast<int>(options.size())) return;
    // currentOption is kept, so the next FocusAt knows which button to put back in the row.
    if (UI_Panel* panel = options[currentOption].Panel.Get()) panel->Hide();
}

void Toolbar::OnIdle() {
    // The level may have risen since the menu was last shown, so the locks are brought up to date
    // before the bar appears.
    updateOptions();
    Show();
}

void Toolbar::OnGameStarted() {
    Hide();
}

ToolbarObject* Toolbar::ButtonAt(int id, const char* caller) const {
    // Both lists are checked because FocusAt goes on to index options with the same id without a
    // test of its own.
    if (id < 0 || id >= static_cast<int>(toolbarObjs.size()) ||
        id >= static_cast<int>(options.size())) {
        engine::Log::Error(std::string("Toolbar.") + caller + ": no option " + std::to_string(id));
        return nullptr;
    }
    ToolbarObject* button = toolbarObjs[id].Get();
    if (button == nullptr) {
        engine::Log::Error(std::string("Toolbar.") + caller + ": the button of option " +
                           std::to_string(id) + " is gone");
    }
    // May be null here, already logged, so callers have a single null test for both faults.
    return button;
}

int Toolbar::PlayerLevel() {
    return DataController::Instance()->CurrentLevel_Index + 1;
}

void Toolbar::RemapReferences(const engine::CloneMap& map) {
    UI_Panel::RemapReferences(map);
    map.Remap(focus);
    map.Remap(templateObj);
    // The panels and buttons are held inside vectors, so each element is remapped in turn.
    for (ToolbarOption& option : options) map.Remap(option.Panel);
    for (engine::Ref<ToolbarObject>& button : toolbarObjs) map.Remap(button);
}
