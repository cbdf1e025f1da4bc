/*
 * Each frame Update runs the gun through a chain of gates: ability on, target ahead, cooldown
 * over, piece at rest, usable rate. GotTarget casts the aim and redraws the line, then Fire takes
 * bullets from the shared pool and launches them. One of the two Initialize methods has to run
 * first, since the range depends on topPoint. SetAbilityState is the switch that also shows or
 * hides the line.
 */
#include "play/Shooter.h"

#include <cmath>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "game/Data.h"
#include "game/GameSounds.h"
#include "play/Bullet.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "progress/DataController.h"

void Shooter::InitializeShooter() {
    const DataController* data = DataController::Instance();
    fireRate = data->ShootRate();
    damage = data->ShootDamage();
    nextFireTime = engine::Time::GameTime();
    topPoint = PlayController::Instance()->TopRightPoint();
}

void Shooter::InitializeShooterTutorial() {
    fireRate = 1;
    damage = 1;
    nextFireTime = engine::Time::GameTime();
    const engine::Camera* camera = engine::Camera::Main();
    topPoint = camera != nullptr ? camera->ViewportToWorldPoint({1, 0.98f, 0}) : engine::Vector3();
}

void Shooter::SetAbilityState(bool state) {
    // Repeated calls with the same state stop here, so the line is shown or hidden only on a
    // change.
    if (state == allowAbility) return;
    allowAbility = state;
    if (state) {
        OnActiveAbility();
    } else {
        OnDisableAbility();
    }
}

void Shooter::OnActiveAbility() {
    if (ShootProjectiles* line = laser()) line->Show();
}

void Shooter::OnDisableAbility() {
    if (ShootProjectiles* line = laser()) line->Hide();
}

ShootProjectiles* Shooter::laser() {
    if (ShootProjectiles* cached = m_laser.Get()) return cached;
    m_laser = gameObject()->GetComponent<ShootProjectiles>();
    return m_laser.Get();
}

void Shooter::Update() {
    // Cleared before any early return, so the flag never outlives the frame of the shot.
    isShooting = false;
    if (!allowAbility) return;
    // Comes before the cooldown and CanShoot checks, so the line keeps following the aim while the
    // gun waits or the piece moves.
    if (!GotTarget()) return;
    const double now = engine::Time::GameTime();
    if (!engine::FrameClock::Reached(now, nextFireTime) || !CanShoot) return;
    // The negated comparison also catches NaN, and an infinite rate would make the wait between
    // shots zero.
    if (!(fireRate > 0) || !std::isfinite(fireRate)) {
        // A power-up or a scene value gone wrong: aim on, but no endless stream of bullets.
        if (!badRateLogged_) {
            engine::Log::Error("The gun's fire rate must be above 0, not " +
                               engine::ShortestText(fireRate));
            badRateLogged_ = true;
        }
        return;
    }
    // A usable rate rearms the message, so a later bad value is logged once again.
    badRateLogged_ = false;
    isShooting = true;
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger("shoot");
    if (MultiPointShoot) {
        Fire(gun2Transform.Get());
        Fire(gun3Transform.Get());
    } else {
        Fire(gunTransform.Get());
    }
    GameSounds::Shot(isFireBall);
    // Counted from now, not from the previous due time, so a long wait without a target saves up
    // no burst. At a rate of 4 the next shot is due 0.25 seconds later.
    nextFireTime = now + 1.0 / static_cast<double>(fireRate);
}

bool Shooter::GotTarget() {
    const engine::Transform* self = transform();
    const engine::Transform* muzzle = gunTransform.Get();
    if (muzzle == nullptr) muzzle = self;
    // With the top at y 5 and the shooter at y -4 the range is 8.5.
    maxDistance = topPoint.y - self->Position().y - 0.5f;
    const engine::Vector3 from = muzzle->Position();
    const engine::Vector3 along = muzzle->Up();
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from.XY(), along.XY(), maxDistance, Data::BlockLayerMask());
    const bool onTarget = static_cast<bool>(hit);
    const engine::Vector3 end = onTarget ? engine::Vector3(hit.point.x, hit.point.y, 0)
                                         : self->Position() + self->Up() * maxDistance;
    if (ShootProjectiles* line = laser()) line->UpdateLine(from, end, onTarget);
    return onTarget;
}

void Shooter::Fire(engine::Transform* shootPoint) {
    engine::GameObject* prefab = CtrPool::Instance()->Bullet.Get();
    if (prefab == nullptr || shootPoint == nullptr) return;
    engine::GameObject* shot =
        engine::ObjectPool::Current().Take(prefab, shootPoint->Position(), 0);
    if (shot == nullptr) return;
    Bullet* bullet = shot->GetComponent<Bullet>();
    if (bullet == nullptr) {
        engine::Log::Error("The bullet template " + engine::Quoted(prefab->name) +
                           " has no Bullet");
        // The object was already taken, so it goes back before leaving, or the pool would be one
        // short.
        engine::ObjectPool::Current().Return(shot, 0);
        return;
    }
    const engine::Transform* main = gunTransform.Get();
    const engine::Vector3 up = main != nullptr ? main->Up() : transform()->Up();
    // With up at (0, 1) and a fireForce of 30 the bullet gets (0, 30).
    bullet->SetBullet((up * fireForce).XY(), damage, isFireBall);
}

void Shooter::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gunTransform);
    map.Remap(gun2Transform);
    map.Remap(gun3Transform);
    map.Remap(anim);
    // Dropped rather than remapped: the next laser() call looks it up on this object.
    m_laser.Reset();
}
