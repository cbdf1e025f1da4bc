#include "ui/UI_Panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void UI_Panel::Show() {
    SetHolderActive(true);
    OnShow();
}

void UI_Panel::Hide() {
    SetHolderActive(false);
    OnHide();
}

void UI_Panel::SetHolderActive(bool active) {
    engine::RectTransform* holder = Holder.Get();
    if (holder == nullptr) {
        // A scene wiring fault: say which panel, then let the panel's own handler run anyway.
        engine::Log::Error("UI_Panel " + engine::Quoted(gameObject()->name) + " has no Holder");
        return;
    }
    holder->gameObject()->SetActive(active);
}

void UI_Panel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Holder);
}
