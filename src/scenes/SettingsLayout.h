#pragma once
// Layout of the sound settings: the panel over everything, and the two gears that open it, one
// at the right end of the resources bar (the menu) and one in the place the pause cover keeps for
// it.

class SettingsPanel;

namespace engine {
class Transform;
}

namespace scenes {

// Hidden until a gear is pressed. Made after every other panel, so it lies over them.
SettingsPanel* MakeSettings(engine::Transform* root, engine::Transform* resourcesBar,
                            engine::Transform* pauseSlot);

}  // namespace scenes
