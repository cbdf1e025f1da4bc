/*
 * Forwards the game's static tween calls to the manager of the current engine and keeps no state
 * itself. The calls that make tweens pair a property constant with an end value packed as a
 * TweenValue; the start is not read here but by the manager, when the tween begins. The calls that
 * control tweens pass on the target, and optionally the property, and return the manager's answer
 * unchanged.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

// Looked up on each call rather than cached, so a call reaches the engine that is current at that
// moment.
TweenManager& Tweens::Manager() {
    return Engine::Current().Tweens();
}

Tween Tweens::Move(Transform* target, Vector3 end, float duration) {
    return Manager().Create(target, TweenProperties::Position, TweenValue(end), duration);
}

// A float packs as one component, matching PositionX's reader; a Vector3 would be refused by the
// manager's count check when the tween begins.
Tween Tweens::MoveX(Transform* target, float x, float duration) {
    return Manager().Create(target, TweenProperties::PositionX, TweenValue(x), duration);
}

Tween Tweens::MoveY(Transform* target, float y, float duration) {
    return Manager().Create(target, TweenProperties::PositionY, TweenValue(y), duration);
}

Tween Tweens::LocalMove(Transform* target, Vector3 end, float duration) {
    return Manager().Create(target, TweenProperties::LocalPosition, TweenValue(end), duration);
}

Tween Tweens::LocalMoveY(Transform* target, float y, float duration) {
    return Manager().Create(target, TweenProperties::LocalPositionY, TweenValue(y), duration);
}

Tween Tweens::Scale(Transform* target, Vector3 end, float duration) {
    return Manager().Create(target, TweenProperties::Scale, TweenValue(end), duration);
}

Tween Tweens::Scale(Transform* target, float end, float duration) {
    // The property reads three components, so one number is spread over them: 1.5 becomes (1.5,
    // 1.5, 1.5).
    return Scale(target, Vector3(end, end, end), duration);
}

// Takes no shortest way round: if the rotation reads 350, an end of 10 turns back through 180
// rather than on by 20.
Tween Tweens::Rotate(Transform* target, float degrees, float duration) {
    return Manager().Create(target, TweenProperties::Rotation, TweenValue(degrees), duration);
}

Tween Tweens::LocalRotate(Transform* target, float degrees, float duration) {
    return Manager().Create(target, TweenProperties::LocalRotation, TweenValue(degrees), duration);
}

// The property is known by its address, so it must outlive the tween; the header deletes the
// overload that would take a temporary.
Tween Tweens::To(Component* target, const TweenProperty& property, const TweenValue& end,
                 float duration) {
    return Manager().Create(target, property, end, duration);
}

Sequence Tweens::NewSequence() {
    return Manager().CreateSequence();
}

int Tweens::Kill(const Component* target) {
    return Manager().Kill(target);
}

// Matches the property object itself, not its name.
int Tweens::Kill(const Component* target, const TweenProperty& property) {
    return Manager().Kill(target, property);
}

int Tweens::Pause(const Component* target) {
    return Manager().Pause(target);
}

int Tweens::Pause(const Component* target, const TweenProperty& property) {
    return Manager().Pause(target, property);
}

int Tweens::Play(const Component* target) {
    return Manager().Play(target);
}

int Tweens::Play(const Component* target, const TweenProperty& property) {
    return Manager().Play(target, property);
}

bool Tweens::IsTweening(const Component* target) {
    return Manager().IsTweening(target);
}

bool Tweens::IsTweening(const Component* target, const TweenProperty& property) {
    return Manager().IsTweening(target, property);
}

}  // namespace engine
