#pragma once
// The piece's gun: aims straight up its lane every frame and, while something hittable lies
// ahead, fires at the upgraded rate and damage from its main muzzle, or from both side muzzles in
// double-shot mode. The piece switches it on and off; the power-ups change its fields for a while.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Animator.h"
#include "play/ShootProjectiles.h"

class Shooter : public engine::Component {
public:
    ENGINE_CLONEABLE(Shooter)

    // The main muzzle: its up is the direction of every bullet, whichever muzzle fires it.
    engine::Ref<engine::Transform> gunTransform;
    // The side muzzles of double-shot mode.
    engine::Ref<engine::Transform> gun2Transform;
    engine::Ref<engine::Transform> gun3Transform;
    bool MultiPointShoot = false;
    bool isFireBall = false;
    // The aiming range, from the shooter up to just under the top of the view.
    float maxDistance = 0;
    engine::Ref<engine::Animator> anim;
    float fireForce = 30;
    // Shots per second; at 0 or below the gun aims but holds its fire.
    float fireRate = 1;
    float damage = 1;
    // Game time, kept in double like the clock: a float drifts off the frame times within
    // minutes of play and would shift shots by a frame.
    double nextFireTime = 0;
    // False while the piece moves.
    bool CanShoot = false;
    // True during a frame in which the gun fired.
    bool isShooting = false;
    bool allowAbility = false;
    // The top right corner of the play view.
    engine::Vector3 topPoint;

    // Rate and damage from the upgrades, range from the play view; the first shot may come at
    // once.
    void InitializeShooter();
    // The tutorial's gun: rate 1, damage 1, range from the main camera's view.
    void InitializeShooterTutorial();
    void SetAbilityState(bool state);
    void OnActiveAbility();
    void OnDisableAbility();
    // Casts the aim up the lane, refreshes the aiming line and tells whether a target is ahead.
    bool GotTarget();
    // One bullet from that muzzle, parallel to the main muzzle.
    void Fire(engine::Transform* shootPoint);

    // The aiming line on the shooter's own object, looked up on first use.
    ShootProjectiles* laser();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    engine::Ref<ShootProjectiles> m_laser;
    bool badRateLogged_ = false;
};
