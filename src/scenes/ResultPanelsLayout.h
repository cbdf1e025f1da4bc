#pragma once
// The two result cards of the interface scene: centred on an upright phone, a title, the coins
// earned with their icon, the bonus rewards on the win card, and buttons big enough for a thumb.
// Both start hidden.

namespace engine {
class Transform;
}

class LosePanel;
class WinPanel;

namespace scenes::ui {

WinPanel* MakeWinPanel(engine::Transform* root);
LosePanel* MakeLosePanel(engine::Transform* root);

}  // namespace scenes::ui
