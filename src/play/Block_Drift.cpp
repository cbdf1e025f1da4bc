#include "play/Block_Drift.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tiles/Tilemap.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "levels/GridPainter.h"
#include "play/Block_Split.h"
#include "play/PlayController.h"
#include "spawning/FinishLine.h"

void Block_Drift::SetHP(float value) {
    Block::SetHP(value);
    timer_ = 0;
    fallSpeed_ = 0;
    gliding_ = false;
}

void Block_Drift::Update() {
    Block::Update();
    if (!Game_Manager::IsPlaying || isDestroyed || !isMoving || !tween.IsActive()) return;
    if (fallSpeed_ <= 0 && !gliding_ && Duration > 0)
        fallSpeed_ = std::fabs(endPos.y - startPos.y) / Duration;
    if (gliding_ || fallSpeed_ <= 0) return;
    // Its own time: a hit's slow-down and a freeze slow the drifting too.
    timer_ += engine::Time::DeltaTime() * tween.TimeScale();
    if (timer_ < glideEvery) return;
    timer_ = 0;
    Glide();
}

void Block_Drift::Glide() {
    const engine::Vector3 at = transform()->Position();
    const float lineY = FinishLine::Y();
    if ((at.y - lineY) / fallSpeed_ < lastStretchSeconds + glideSeconds) return;
    const std::vector<int> lanes = Block_Split::LanesBeside(at);
    if (lanes.empty()) return;
    GridPainter* painter = PlayController::Instance()->Grid_Painter();
    const engine::Tilemap* ground = painter->PlayTilemap.Get();
    const int own = ground->WorldToCell(at).x;
    const int lane = lanes[static_cast<std::size_t>(
        engine::Random::Global().Int(static_cast<int>(lanes.size())))];
    const engine::Vector3 to{at.x + static_cast<float>(lane - own) * ground->CellSize().x,
                             at.y - fallSpeed_ * glideSeconds, 0};
    GameSounds::BlockDrift();
    const float scale = timeScale;
    // The fall's tween would go on pulling it down its old lane.
    StopMove();
    gliding_ = true;
    SetMovement(at, to, glideSeconds);
    Move();
    SetTweenTimeScale(scale);
}

void Block_Drift::OnCompleteMove() {
    if (!gliding_) {
        Block::OnCompleteMove();
        return;
    }
    gliding_ = false;
    MoveableObj::OnCompleteMove();
    const engine::Vector3 at = transform()->Position();
    const engine::Vector3 end{at.x, FinishLine::Y(), 0};
    const float scale = timeScale;
    SetMovement(at, end, std::fabs(at.y - end.y) / fallSpeed_);
    Move();
    SetTweenTimeScale(scale);
}
