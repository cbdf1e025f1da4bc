/*
 * Makes a falling block change lanes in short slanted glides. Update works out the fall speed,
 * counts scaled time and calls Glide, which replaces the running move with one towards a
 * neighbouring lane. When that move completes, OnCompleteMove starts a straight fall to the line
 * from wherever the glide ended. gliding_ tells the two kinds of move apart, and fallSpeed_ is
 * kept through both so that the downward pace stays the same.
 */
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
#include "play/PlayController.h"
#include "spawning/Base_Block_WaveSpawner.h"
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
    // Worked out once per life, from the first move, because each glide overwrites startPos,
    // endPos and Duration. A fall of 12 units in 6 seconds gives 2.
    if (fallSpeed_ <= 0 && !gliding_ && Duration > 0)
        fallSpeed_ = std::fabs(endPos.y - startPos.y) / Duration;
    if (gliding_ || fallSpeed_ <= 0) return;
    // Its own time: a hit's slow-down and a freeze slow the drifting too.
    timer_ += engine::Time::DeltaTime() * tween.TimeScale();
    if (timer_ < glideEvery) return;
    // Reset before Glide decides, so a refused glide waits a full glideEvery again.
    timer_ = 0;
    Glide();
}

void Block_Drift::Glide() {
    const engine::Vector3 at = transform()->Position();
    const float lineY = FinishLine::Y();
    // At speed 2 and the default times, a block less than 2 * (2.5 + 0.45) = 5.9 units above the
    // line stays in its lane.
    if ((at.y - lineY) / fallSpeed_ < lastStretchSeconds + glideSeconds) return;
    GridPainter* painter = PlayController::Instance()->Grid_Painter();
    const engine::Tilemap* ground = painter != nullptr ? painter->PlayTilemap.Get() : nullptr;
    Base_Block_WaveSpawner* owner = spawner();
    if (ground == nullptr || owner == nullptr) return;
    const std::vector<float> lanes = owner->LanesBeside(at.x, ground->CellSize().x);
    if (lanes.empty()) return;
    const float x = lanes[static_cast<std::size_t>(
        engine::Random::Global().Int(static_cast<int>(lanes.size())))];
    const engine::Vector3 to{x, at.y - fallSpeed_ * glideSeconds, 0};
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
    // Not Block's: the end of a glide is no arrival at the finish line.
    MoveableObj::OnCompleteMove();  // NOLINT(bugprone-parent-virtual-call)
    const engine::Vector3 at = transform()->Position();
    const engine::Vector3 end{at.x, FinishLine::Y(), 0};
    const float scale = timeScale;
    // The remaining height sets the time: 9 units at speed 2 take 4.5 seconds. Glide runs only
    // with fallSpeed_ above 0, so the division holds.
    SetMovement(at, end, std::fabs(at.y - end.y) / fallSpeed_);
    Move();
    SetTweenTimeScale(scale);
}
