#pragma once
// The player's piece: slides along the ground to the last cell before an obstacle on each swipe
// (a turn of a held drag made during a slide waits for the slide's end, so one drag takes the
// corner), carries the gun (holding its fire while it moves), switches the gun with the game's
// phases and collects the pickups it touches.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/input/SwipeEvent.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Ease.h"
#include "levels/GridPainter.h"
#include "play/PrimaryObject.h"
#include "play/Shooter.h"

class Player : public PrimaryObject {
public:
    ENGINE_CLONEABLE(Player)

    // How far a swipe looks for the obstacle that ends the slide.
    static constexpr float kMoveReach = 10;
    // A target this close is the piece's own cell (rounding aside): no move.
    static constexpr float kMinMoveDistance = 0.9f;

    engine::Ref<Shooter> shooter;
    // Swipes are obeyed only while true.
    bool canMove = false;
    bool isMoving = false;
    engine::Ease moveEase = engine::Ease::InOutCubic;
    // Turned to face each move; its particles trail behind the piece.
    engine::Ref<engine::GameObject> MoveEffectGO;
    engine::Ref<engine::ParticleBurst> moveParticle;

    void InitializeObject() override;
    void OnIdle() override;
    void OnPlay() override;
    void OnPlayTutorial();
    void OnResult() override;
    // The block waves are done: the gun stops while the piece may still move to the pickups.
    void OnReward();

    // "Up", "Down", "Left" or "Right", exactly; anything else logs "Zero". Ignored while the
    // game is paused.
    void OnSwipeHandler(const std::string& id);
    // A swipe as the detector reports it: a turn that comes while the piece slides is kept, the
    // latest one only, and taken when the slide ends; any other swipe is OnSwipeHandler's.
    void OnSwipe(const engine::SwipeEvent& swipe);
    bool HasQueuedTurn() const { return m_hasQueuedTurn; }
    // Slides along the direction to the centre of the last cell before the first obstacle.
    void Move(engine::Vector3 direction);
    // Tweens the piece there (not stored: a second call runs alongside and the later end wins);
    // the gun holds its fire until the tween completes.
    void MoveToPoint(engine::Vector3 point, float duration);
    // Puts the piece there, ending every move it was making first: a slide still under way
    // would otherwise end later and win.
    void PlaceAt(engine::Vector3 point, float duration);
    // Colours the piece for the ground under it, so that it stands apart (PieceLook).
    void StandOn(engine::Color ground);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetShooterAbility(bool state);
    // The scene's ground painter, which turns a hit point into its cell's centre; looked up on
    // first use (the tutorial has no play controller to ask).
    GridPainter* Painter();
    // The move effect faces the direction of the move; other directions leave it as it is.
    void TurnMoveEffect(engine::Vector3 direction);

    engine::Ref<GridPainter> m_painter;
    bool m_hasQueuedTurn = false;
    std::string m_queuedTurn;
};
