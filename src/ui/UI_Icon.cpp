/*
 * Swaps an icon's sprite, optionally resizing it to the sprite's width, and then hides its alert
 * badge.
 */
#include "ui/UI_Icon.h"

#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

void UI_Icon::SetIcon(const engine::Sprite& sp, bool useOriginalSize) {
    auto* image = dynamic_cast<engine::Image*>(icon.Get());
    // The cast gives null both for an unset reference and for a graphic of another kind.
    if (image == nullptr) return;
    image->sprite = sp;
    if (useOriginalSize) {
        if (engine::RectTransform* rect = image->rectTransform()) {
            // The texture's height is not used: toolbar icons are square.
            rect->SetSize({sp.width, sp.width});
        }
    }
    if (UI_IconAlert* badge = alert.Get()) badge->Hide();
}

void UI_Icon::RemapReferences(const engine::CloneMap& map) {
    map.Remap(alert);
    map.Remap(icon);
}
