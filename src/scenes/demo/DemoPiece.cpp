/*
 * Moves the player's piece by swipes and fires bullets up its lane. A swipe arrives through the
 * input subscription and becomes a tween towards the ground cell that a ray finds; moving_ is set
 * until that tween completes. Each frame Update() redraws the aiming line and counts the cooldown
 * down, but a bullet leaves only while the piece stands still.
 */
#include "scenes/demo/DemoPiece.h"

#include <cmath>

#include "content/Layers.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"

namespace demo {

using namespace engine;

namespace {

// Slide time grows with distance, so the speed is constant: 4 units take 0.2 seconds.
constexpr float kSecondsPerUnit = 0.05f;
constexpr float kSlideReach = 10;

// An unknown name gives the zero vector, which Slide() takes as no move.
Vector2 DirectionOf(const std::string& name) {
    if (name == "Up") return {0, 1};
    if (name == "Down") return {0, -1};
    if (name == "Left") return {-1, 0};
    if (name == "Right") return {1, 0};
    return {0, 0};
}

}  // namespace

void DemoPiece::OnEnable() {
    Input::Current().Swipes().Subscribe(this, [this](const std::string& d) { Slide(d); });
}

// The subscription's callback holds a raw `this`, so it is dropped here under the same key it was
// made with.
void DemoPiece::OnDisable() {
    Input::Current().Swipes().Unsubscribe(this);
}

// A swipe that comes during a slide is dropped, not queued. With no Grid collider within
// kSlideReach the piece stays where it is.
void DemoPiece::Slide(const std::string& direction) {
    const Vector2 along = DirectionOf(direction);
    Tilemap* map = ground.Get();
    if (moving_ || map == nullptr || along.SqrMagnitude() == 0) return;
    const Vector3 from = transform()->Position();
    RaycastHit2D hit =
        Physics2D::Raycast(from.XY(), along, kSlideReach, LayerMask::OfLayer(Layers::kGrid));
    if (!hit) return;
    const Vector3Int cell = map->WorldToCell(Vector3(hit.point.x, hit.point.y, 0));
    // CellToWorld() is offset by 0.64 on both axes to land on the cell's centre, half of a 1.28
    // cell.
    const Vector3 target = map->CellToWorld(cell) + Vector3(0.64f, 0.64f, from.z);
    const float distance = Vector3::Distance(from, target);
    // Already in that cell: starting a tween of almost no length would only block firing and
    // swipes.
    if (distance < 0.01f) return;
    moving_ = true;
    move_ =
        Tweens::Move(transform(), Vector3(target.x, target.y, from.z), distance * kSecondsPerUnit)
            .OnComplete([this] { moving_ = false; });
}

void DemoPiece::Update() {
    const Vector3 at = transform()->Position();
    // The aiming line runs up the lane to the first block, or off the top of the view.
    RaycastHit2D ahead = Physics2D::Raycast(at.XY() + Vector2(0, 0.6f), {0, 1}, 20,
                                            LayerMask::OfLayer(Layers::kBlock));
    if (LineRenderer* line = aimLine.Get()) {
        line->SetPosition(0, at + Vector3(0, 0.6f, 0));
        line->SetPosition(
            1, ahead ? Vector3(ahead.point.x, ahead.point.y, 0) : at + Vector3(0, 20, 0));
    }
    // Counts down during a slide too, so a piece that has just stopped may fire at once.
    cooldown_ -= Time::DeltaTime();
    if (moving_ || cooldown_ > 0) return;
    // Restarted before the checks below, so a missing template or an empty pool waits a full
    // interval before the next try.
    cooldown_ = fireInterval;
    GameObject* prefab = bulletTemplate.Get();
    if (prefab == nullptr) return;
    GameObject* bullet = ObjectPool::Current().Take(prefab, at + Vector3(0, 0.6f, 0));
    if (bullet == nullptr) return;
    // Set on each shot, since a bullet from the pool may have been used before.
    if (auto* body = bullet->GetComponent<Rigidbody2D>()) body->SetVelocity({0, bulletSpeed});
    if (Animator* anim = animator.Get()) anim->SetTrigger("shoot");
}

void DemoPiece::RemapReferences(const CloneMap& map) {
    map.Remap(ground);
    map.Remap(bulletTemplate);
    map.Remap(aimLine);
    map.Remap(animator);
}

}  // namespace demo
