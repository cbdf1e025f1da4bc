#pragma once
// The shop and upgrades panels of the main menu as laid out for a phone held upright: the free
// gifts and the offers with their prices, and one row per upgrade with its buy button.

namespace engine {
class Transform;
}
class ShopPanel;
class UI_Panel;

namespace scenes::ui {

// The three gifts (coins, gems, hearts) over a grid of offers that trade one currency for another.
ShopPanel* MakeShopPanel(engine::Transform* root);
// The damage, fire-rate and income rows.
UI_Panel* MakeUpgradesPanel(engine::Transform* root);

}  // namespace scenes::ui
