#include "ui/UI_PowerUpItem.h"

void UI_PowerUpItem::UpdateItem(const std::string& timeFormat, float fillAmount) {
    // Runs every frame: a part missing from the scene is left undrawn, not logged sixty times a
    // second.
    if (engine::Text* label = text_powerUpTimer.Get()) {
        if (label->text != timeFormat) label->text = timeFormat;
    }
    if (engine::Image* mask = timeMask.Get()) mask->fillAmount = fillAmount;
}

void UI_PowerUpItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(timeMask);
    map.Remap(text_powerUpTimer);
}
