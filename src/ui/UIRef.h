#pragma once
// The interface scene's panels, and the order in which each change of game state reaches them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Data.h"
#include "ui/CommonUI.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/Toolbar.h"
#include "ui/UI_Panel.h"
#include "ui/WinPanel.h"

class UIRef : public engine::Component {
public:
    ENGINE_CLONEABLE(UIRef)

    engine::Ref<CommonUI> commonUI;
    engine::Ref<Toolbar> MainToolbar;
    // Shown by the game manager on a first launch; no state change reaches it.
    engine::Ref<UI_Panel> TutorialPanel;
    engine::Ref<WinPanel> winPanel;
    engine::Ref<LosePanel> losePanel;
    engine::Ref<PlayPanel> playPanel;

    void InitializeUI();
    void ReloadUI();
    void OnGamePlay();
    void OnResult(Data::ResultType resultType);
    void OnWin();
    void OnLose();

    void RemapReferences(const engine::CloneMap& map) override;
};
