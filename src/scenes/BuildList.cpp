#include "scenes/BuildList.h"

namespace scenes {

void RegisterBuildList(engine::SceneManager&) {}

}  // namespace scenes
