#pragma once
// The menu's Power-ups card: the five power-ups a shot-open box gives, each with its icon, its
// name, what it does and for how long.

namespace engine {
class Transform;
}
class UI_Panel;

namespace scenes::ui {

UI_Panel* MakePowerUpsPanel(engine::Transform* root);

}  // namespace scenes::ui
