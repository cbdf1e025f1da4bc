#pragma once
// Base of every panel of the interface: the panel is visible exactly while its Holder is active,
// and it answers the game's state changes through the lifecycle calls the UIRef fans out.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/RectTransform.h"

class UI_Panel : public engine::Component {
public:
    ENGINE_CLONEABLE(UI_Panel)

    // Lies under this component's object, never above it: routines started on a hidden panel
    // keep running.
    engine::Ref<engine::RectTransform> Holder;

    void Show();
    void Hide();

    virtual void InitializePanel() {}
    virtual void OnGameStarted() {}
    virtual void OnIdle() {}
    virtual void OnResult() {}

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    virtual void OnHide() {}
    virtual void OnShow() {}

private:
    void SetHolderActive(bool active);
};
