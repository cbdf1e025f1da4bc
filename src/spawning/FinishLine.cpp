#include "spawning/FinishLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/TiltCamera.h"
#include "play/PlayController.h"

float FinishLine::Y() {
    const TiltCamera* camera = PlayController::Instance()->tiltCamera.Get();
    if (camera == nullptr) return 0;
    const engine::GameObject* line = camera->finishLine.Get();
    if (line == nullptr) return 0;
    return line->transform()->Position().y;
}
