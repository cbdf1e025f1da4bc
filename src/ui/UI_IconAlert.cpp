#include "ui/UI_IconAlert.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void UI_IconAlert::Show(int counts) {
    UI_Object* badge = alertObj.Get();
    if (badge == nullptr) {
        engine::Log::Error("UI_IconAlert has no alertObj");
        return;
    }
    badge->gameObject()->SetActive(true);
    if (engine::Text* text = countsTxt.Get()) text->text = std::to_string(counts);
}

void UI_IconAlert::Hide() {
    // Every SetIcon hides the badge, so an icon without one is normal, not a fault.
    if (UI_Object* badge = alertObj.Get()) badge->gameObject()->SetActive(false);
}

void UI_IconAlert::RemapReferences(const engine::CloneMap& map) {
    map.Remap(alertObj);
    map.Remap(alertImage);
    map.Remap(countsTxt);
}
