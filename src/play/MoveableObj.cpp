#include "play/MoveableObj.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using engine::TweenProperties;
using engine::Tweens;

MoveableObj::MoveableObj(const MoveableObj& other)
    : Component(other),
      startPos(other.startPos),
      endPos(other.endPos),
      Duration(other.Duration),
      FinishMove(other.FinishMove),
      isMoving(other.isMoving),
      timeScale(other.timeScale) {}

MoveableObj::~MoveableObj() {
    // A component removed on its own leaves its transform, and so the tween, alive: without
    // this the completion would call into freed memory. A handle that has ended does nothing.
    tween.Kill();
}

void MoveableObj::Move() {
    FinishMove = false;
    isMoving = true;
    tween = Tweens::Move(transform(), endPos, Duration)
                .SetEase(engine::Ease::Linear)
                .SetTimeScale(timeScale)
                .OnComplete([this] { OnCompleteMove(); });
}

void MoveableObj::MoveLoops(int loopsCount) {
    FinishMove = false;
    tween = Tweens::Move(transform(), endPos, Duration)
                .SetEase(engine::Ease::Linear)
                .SetLoops(loopsCount, engine::LoopType::Yoyo)
                .OnComplete([this] { OnCompleteMove(); });
}

void MoveableObj::PauseMove() {
    if (tween.IsSet()) Tweens::Pause(transform(), TweenProperties::Position);
}

void MoveableObj::ContinueMove() {
    if (tween.IsSet()) Tweens::Play(transform(), TweenProperties::Position);
}

void MoveableObj::StopMove() {
    if (tween.IsSet()) Tweens::Kill(transform(), TweenProperties::Position);
}

void MoveableObj::ResetPos() {
    transform()->SetPosition(startPos);
}

void MoveableObj::SetTweenTimeScale(float value) {
    // Checked here as well as by the tween, so that timeScale never holds a rate the next
    // Move could not use.
    if (!(value >= 0) || !std::isfinite(value)) {
        engine::Log::Error("A move time scale must be zero or more, not " +
                           engine::ShortestText(value));
        return;
    }
    timeScale = value;
    if (tween.IsSet()) tween.SetTimeScale(value);
}

float MoveableObj::Elapsed() const {
    return tween.Elapsed(true);
}

void MoveableObj::SetMovement(engine::Vector3 end, float duration) {
    SetMovement(transform()->Position(), end, duration);
}

void MoveableObj::SetMovement(engine::Vector3 start, engine::Vector3 end, float duration) {
    startPos = start;
    endPos = end;
    Duration = duration;
}

void MoveableObj::OnCompleteMove() {
    FinishMove = true;
    isMoving = false;
}
