#pragma once
// Layout of what the player sees around the field, for a phone held upright: the resources bar
// across the top with the collect effect that lands on it, and the play HUD with its score,
// pause button, captions, skip button, power-up indicator and pause cover.

class CommonUI;
class PlayPanel;

namespace engine {
class Transform;
}

namespace scenes {

// Every text of the play HUD reads at arm's length on a phone: a capital letter at least this
// many canvas pixels tall (1920 to the screen's height: 3 mm on a 15 cm tall screen).
inline constexpr float kHudMinCapHeight = 40;

// Fills the overlay's resourcesBar and getItem, under its Holder.
void MakeResourcesBar(CommonUI& common, engine::Transform* holder);
// Hidden, with its pause cover hidden: nothing hides them before the first game.
PlayPanel* MakePlayPanel(engine::Transform* root);

}  // namespace scenes
