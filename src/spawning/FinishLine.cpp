/*
 * Looks the line up afresh at each call, going from the play controller to its tilt camera; the
 * controller itself must already exist.
 */
#include "spawning/FinishLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "levels/TiltCamera.h"
#include "play/PlayController.h"

float FinishLine::Y() {
    if (const TiltCamera* camera = PlayController::Instance()->tiltCamera.Get()) {
        if (const engine::GameObject* line = camera->finishLine.Get())
            return line->transform()->Position().y;
    }
    engine::Log::Error("No finish line: taking y 0");
    return 0;
}
