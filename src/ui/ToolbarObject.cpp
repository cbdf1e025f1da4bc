/*
 * Dresses one toolbar button from its option, passes taps to the toolbar by index, and swaps name
 * and icon when locked or unlocked.
 */
#include "ui/ToolbarObject.h"

#include "engine/core/Log.h"

void ToolbarObject::SetToolObj(const Toolbar::ToolbarOption& newOption, bool useOriginSize) {
    // Its own copy of the option lets UnlockToolObj restore the name and sprite a lock has
    // covered.
    option = newOption;
    tool_name = option.name;
    if (engine::Text* label = _label.Get()) label->text = option.name;
    if (UI_Icon* iconOwner = _icon.Get()) iconOwner->SetIcon(option.sprite, useOriginSize);
    engine::Button* button = _button.Get();
    if (button == nullptr) {
        engine::Log::Error("ToolbarObject " + engine::Quoted(option.name) + " has no _button");
        return;
    }
    button->RemoveAllListeners();
    // Held weakly, so a tap after the toolbar is gone reaches nothing.
    button->AddListener([owner = engine::Ref<Toolbar>(toolbar), index = id] {
        if (Toolbar* live = owner.Get()) live->SelectTool(index);
    });
}

// The listener stays bound, so taps still reach SelectTool, which reads isLocked. Locking again
// just replaces the text and icon.
void ToolbarObject::LockToolObj(const std::string& name, const engine::Sprite& sp) {
    tool_name = name;
    if (UI_Icon* iconOwner = _icon.Get()) iconOwner->SetIcon(sp, false);
    isLocked = true;
}

void ToolbarObject::UnlockToolObj() {
    tool_name = option.name;
    if (UI_Icon* iconOwner = _icon.Get()) iconOwner->SetIcon(option.sprite, false);
    isLocked = false;
}

void ToolbarObject::RemapReferences(const engine::CloneMap& map) {
    map.Remap(toolbar);
    map.Remap(_button);
    map.Remap(_icon);
    map.Remap(_label);
    map.Remap(option.Panel);
}
