#pragma once
// The main menu as laid out for a phone held upright: the option panels, and the toolbar of
// thumb-sized option buttons along the bottom that opens them.

#include <string>

namespace engine {
class Transform;
}
class MainPanel;
class Toolbar;
class UI_Panel;

namespace scenes::ui {

// The whole menu: its panels first, so the toolbar draws over them. Main is focused on start;
// one option waits for a level and one is "Coming Soon".
Toolbar* MakeToolbar(engine::Transform* root);
// The bar alone, without options: its row, button template, focus highlight and lock icon,
// resting below the screen until it slides in.
Toolbar* MakeToolbarBar(engine::Transform* root);
// The level, the high score and a large START button.
MainPanel* MakeMainPanel(engine::Transform* root);
// A menu card with its title, for an option whose content comes later.
UI_Panel* MakeTitledPanel(const char* name, const std::string& title, engine::Transform* root);

}  // namespace scenes::ui
