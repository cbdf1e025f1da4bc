#pragma once
// The main menu's home panel: the level the player is on, the best score so far, and the
// button that starts the level.

#include "engine/core/Ref.h"
#include "engine/widgets/Text.h"
#include "ui/IToolbarItem.h"
#include "ui/UI_Panel.h"

class MainPanel : public UI_Panel, public IToolbarItem {
public:
    ENGINE_CLONEABLE(MainPanel)

    engine::Ref<engine::Text> LevelTXT;
    engine::Ref<engine::Text> HighScoreTXT;

    void OnIdle() override;
    // The start button's action.
    void ClickStartGame();
    void OnSelected() override {}

    void RemapReferences(const engine::CloneMap& map) override;
};
