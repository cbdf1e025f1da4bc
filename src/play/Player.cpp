/*
 * Turns swipes into slides across the grid and keeps the gun in step with them. A swipe enters at
 * OnSwipe, which either stores it as a queued turn or passes it to OnSwipeHandler, where the word
 * becomes a unit vector for Move; Move finds the target cell and MoveToPoint tweens the piece
 * there. The tween's completion clears isMoving, lets the gun fire again and takes the queued
 * turn, which starts the same path over. The phase methods set canMove, which OnSwipeHandler
 * checks before every move, and switch the gun's ability on or off.
 */
#include "play/Player.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Data.h"
#include "game/GameSounds.h"
#include "levels/GridPainter.h"
#include "play/ICollectable.h"
#include "play/PieceLook.h"

using engine::Vector3;

void Player::OnEnable() {
    engine::Input::Current().Swipes().SubscribeEvents(
        this, [this](const engine::SwipeEvent& swipe) { OnSwipe(swipe); });
}

void Player::OnDisable() {
    engine::Input::Current().Swipes().Unsubscribe(this);
}

void Player::SetShooterAbility(bool state) {
    if (Shooter* gun = shooter.Get()) gun->SetAbilityState(state);
}

void Player::InitializeObject() {
    SetShooterAbility(false);
}

void Player::OnIdle() {
    canMove = false;
    // A slide may outlast the phase. A turn left stored here would be taken at its end if canMove
    // were true again by then.
    m_hasQueuedTurn = false;
    SetShooterAbility(false);
}

void Player::OnPlay() {
    canMove = true;
    Shooter* gun = shooter.Get();
    if (gun == nullptr) return;
    gun->InitializeShooter();
    gun->SetAbilityState(true);
    // CanShoot is apart from the ability state: MoveToPoint clears and sets it around each slide,
    // while the ability follows the game's phases.
    gun->CanShoot = true;
}

void Player::OnPlayTutorial() {
    canMove = true;
    Shooter* gun = shooter.Get();
    if (gun == nullptr) return;
    gun->InitializeShooterTutorial();
    gun->SetAbilityState(true);
    gun->CanShoot = true;
}

void Player::OnResult() {
    canMove = false;
    m_hasQueuedTurn = false;
    SetShooterAbility(false);
}

void Player::OnReward() {
    SetShooterAbility(false);
}

void Player::OnSwipe(const engine::SwipeEvent& swipe) {
    // Only a held drag's turn waits for the slide's end. A separate swipe made during a slide goes
    // on to OnSwipeHandler and is dropped by the isMoving test in Move.
    if (swipe.turn && isMoving && canMove && !engine::Time::IsPaused()) {
        // Overwrites an earlier turn: "Up" and then "Left" within one slide leave just "Left".
        m_queuedTurn.assign(swipe.direction);
        m_hasQueuedTurn = true;
        return;
    }
    OnSwipeHandler(swipe.direction);
}

void Player::OnSwipeHandler(const std::string& id) {
    if (!canMove) return;
    // A paused game holds every move where it is: a swipe taken now would slide on resume.
    if (engine::Time::IsPaused()) return;
    Vector3 direction;
    if (id == "Up") {
        direction = {0, 1, 0};
    } else if (id == "Down") {
        direction = {0, -1, 0};
    } else if (id == "Right") {
        direction = {1, 0, 0};
    } else if (id == "Left") {
        direction = {-1, 0, 0};
    } else {
        engine::Log::Error("Zero");
        return;
    }
    Move(direction);
}

void Player::Move(Vector3 direction) {
    if (isMoving) return;
    const Vector3 from = transform()->Position();
    // The ray starts at the piece and sees only the grid layers. With no obstacle within
    // kMoveReach there is no cell to stop at, so the piece stays put.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from.XY(), direction.XY(), kMoveReach, Data::GridLayerMask());
    if (!hit) return;
    GridPainter* painter = Painter();
    if (painter == nullptr) {
        engine::Log::Error("The piece has no ground painter to find cells with");
        return;
    }
    const Vector3 target = painter->fromAroundToAbsolutePoint({hit.point.x, hit.point.y, 0});
    const float distance = Vector3::Distance(from, target);
    // A piece already against the obstacle gets a distance near 0 and stays; one free cell, at a
    // distance of 1, passes the 0.9 limit. Written as a negation, the test also refuses a NaN
    // distance.
    if (!(distance > kMinMoveDistance)) return;
    // The duration grows with the distance, so a slide of 3 units takes three times as long as a
    // slide of 1.
    MoveToPoint(target, distance * Data::speedPerBlock);
    GameSounds::Slide();
    TurnMoveEffect(direction);
    if (engine::ParticleBurst* effect = moveParticle.Get()) effect->Play();
}

void Player::StandOn(engine::Color ground) {
    const PieceLook look = PieceLook::For(ground);
    engine::Transform* model = transform()->Find("Model");
    if (model == nullptr) return;
    // The model's own shape is the body; the shapes of its children are the barrels.
    if (auto* body = model->gameObject()->GetComponent<engine::ShapeRenderer>())
        body->color = look.body;
    for (engine::Transform* part : model->Children()) {
        if (auto* barrel = part->gameObject()->GetComponent<engine::ShapeRenderer>())
            barrel->color = look.barrel;
    }
}

GridPainter* Player::Painter() {
    // An empty reference makes the next call search again, so a painter that appears after a
    // failed lookup is still found.
    if (GridPainter* cached = m_painter.Get()) return cached;
    m_painter = engine::Engine::Current().Scenes().FindFirstObjectOfType<GridPainter>();
    return m_painter.Get();
}

void Player::TurnMoveEffect(Vector3 direction) {
    engine::GameObject* holder = MoveEffectGO.Get();
    if (holder == nullptr) return;
    float degrees;
    // Exact comparison works because OnSwipeHandler passes exactly these four vectors. Angles
    // count from a downward move as 0.
    if (direction == Vector3(0, 1, 0)) {
        degrees = 180;
    } else if (direction == Vector3(0, -1, 0)) {
        degrees = 0;
    } else if (direction == Vector3(1, 0, 0)) {
        degrees = 90;
    } else if (direction == Vector3(-1, 0, 0)) {
        degrees = -90;
    } else {
        return;
    }
    holder->transform()->SetRotation(degrees);
}

void Player::PlaceAt(Vector3 point, float duration) {
    engine::Tweens::Kill(transform(), engine::TweenProperties::Position);
    isMoving = false;
    // Otherwise a turn stored for the old slide would be taken when this placement ends.
    m_hasQueuedTurn = false;
    MoveToPoint(point, duration);
}

void Player::MoveToPoint(Vector3 point, float duration) {
    isMoving = true;
    if (Shooter* gun = shooter.Get()) gun->CanShoot = false;
    // The tween moves this piece's own transform and goes with it, so `this` outlives it; a
    // bare pointer also fits the completion's small storage, where a Ref would be allocated
    // anew on every swipe.
    engine::Tweens::Move(transform(), point, duration).SetEase(moveEase).OnComplete([this] {
        // Cleared before the queued turn is taken, since Move refuses to start while isMoving is
        // true.
        isMoving = false;
        if (Shooter* gun = shooter.Get()) gun->CanShoot = true;
        if (m_hasQueuedTurn) {
            m_hasQueuedTurn = false;
            // Going through the handler applies the canMove and pause tests again, so a turn is
            // dropped if play ended during the slide. If it starts a new slide, MoveToPoint holds
            // the gun's fire again.
            OnSwipeHandler(m_queuedTurn);
        }
    });
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (ICollectable* pickup = other.gameObject()->GetComponent<ICollectable>()) {
        pickup->OnCollect();
    }
}

void Player::RemapReferences(const engine::CloneMap& map) {
    map.Remap(shooter);
    map.Remap(MoveEffectGO);
    map.Remap(moveParticle);
}
