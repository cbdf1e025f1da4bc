#pragma once
// One button of the main menu's toolbar: the option it stands for, its icon, and whether a
// level or "Coming Soon" keeps it locked.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "ui/Toolbar.h"
#include "ui/UI_Icon.h"

class ToolbarObject : public engine::Component {
public:
    ENGINE_CLONEABLE(ToolbarObject)

    int id = 0;
    engine::Ref<Toolbar> toolbar;
    Toolbar::ToolbarOption option;
    // The option's name, or the lock text while locked.
    std::string tool_name;
    engine::Ref<engine::Button> _button;
    engine::Ref<UI_Icon> _icon;
    // The option's own name under its icon, locked or not: every button says what it opens.
    engine::Ref<engine::Text> _label;
    bool isLocked = false;

    void SetToolObj(const Toolbar::ToolbarOption& newOption, bool useOriginSize);
    void LockToolObj(const std::string& name, const engine::Sprite& sp);
    // Back to the option's own name and icon, once what locked it no longer holds.
    void UnlockToolObj();

    void RemapReferences(const engine::CloneMap& map) override;
};
