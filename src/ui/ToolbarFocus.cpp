/*
 * Copies a toolbar button's current text and picture onto the highlight.
 */
#include "ui/ToolbarFocus.h"

#include "ui/ToolbarObject.h"

void ToolbarFocus::SetAsToolbarObject(const ToolbarObject& toolbarObject) {
    if (engine::Text* text = nameTxt.Get()) text->text = toolbarObject.tool_name;
    const UI_Icon* buttonIcon = toolbarObject._icon.Get();
    if (buttonIcon == nullptr) return;
    // The sprite is copied only when the icon's widget is an Image; otherwise the highlight keeps
    // its previous picture.
    const auto* image = dynamic_cast<const engine::Image*>(buttonIcon->icon.Get());
    if (image == nullptr) return;
    if (engine::Image* own = icon.Get()) own->sprite = image->sprite;
}

void ToolbarFocus::RemapReferences(const engine::CloneMap& map) {
    map.Remap(icon);
    map.Remap(nameTxt);
}
