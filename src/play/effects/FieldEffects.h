#pragma once
// The field's feedback, in one place: the moments of play call it where they happen (a block hit
// or destroyed, a bomb's blast, the boss's death, a block at the finish line, the last wave
// cleared, a pickup collected, a change of phase) and it answers with flashes, bursts, popups,
// shakes, a vignette and the game's own time scale. Its effects come from pools made when the
// game scene starts, so steady play allocates nothing; without it in the scene, play is simply
// plainer.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/Data.h"

class Block;
class TiltCamera;
class TimeEffects;
namespace engine {
class GameObject;
class LineRenderer;
class ShapeRenderer;
}  // namespace engine

class FieldEffects : public engine::Component {
public:
    ENGINE_CLONEABLE(FieldEffects)

    // Animator triggers every block template answers.
    static constexpr const char* kHit = "hit";
    static constexpr const char* kStrongHit = "hitStrong";
    static constexpr const char* kAlarm = "alarm";

    // Set on the scene.
    engine::Ref<engine::GameObject> ScorePopup;
    engine::Ref<engine::GameObject> BlastRing;
    engine::Ref<engine::GameObject> FireImpact;
    engine::Ref<engine::GameObject> PickupPop;
    engine::Ref<engine::GameObject> Confetti;
    // Soft red bars just outside the view whose glow reaches in, shown at a loss.
    engine::Ref<engine::GameObject> Vignette;
    std::vector<engine::Ref<engine::ShapeRenderer>> vignetteBars;
    engine::Ref<TimeEffects> time;

    // The scene's, or none: effects are decoration, play goes on without them.
    static FieldEffects* Current();

    // A hit something survives (a block, a box): a white flash of a frame or two and a punch of
    // its scale; a fireball's is stronger, with a burst of fire where it struck.
    void OnHit(engine::GameObject& target, bool fireball, engine::Vector3 where);
    // A block destroyed for `points`: its death burst in its own colour and sized by its full hit
    // points (the burst is the pooled one it took, or none), the points rising from where it
    // stood, the view shaken by the kill; kills in one frame (a bomb's chain) shake together.
    // The boss's death adds a hit-stop, a large burst and a strong shake.
    void OnKill(Block& block, engine::GameObject* burst);
    // A bomb went off: its blast radius shows as an expanding ring.
    void OnBlast(engine::Vector3 centre, float radius);
    // The block that reached the finish line: it flashes, the line pulses red, the view shakes
    // under a red vignette and the game slows for a moment before the result.
    void OnBlockReachedLine(Block& block);
    // The last wave is cleared: bursts across the field.
    void OnWavesCleared();
    // A pickup taken: it pops where it was.
    void OnPickup(Data::RewardType type, engine::Vector3 where);
    // Idle, play, retry and continue: whatever an earlier moment left running ends.
    void ResetField();

    // The shake power of a kill worth `points`.
    static float ShakeFor(int points);

protected:
    void OnCreate() override;
    // Keeps the hidden vignette's looks ready, so that a loss shows it without baking its
    // large glows in that frame (looks unused for a few seconds are let go, so every so often).
    void Update() override;

private:
    engine::GameObject* Take(const engine::Ref<engine::GameObject>& prefab, engine::Vector3 where,
                             double seconds);
    void Shake(float power, float seconds);
    TiltCamera* Camera();
    engine::LineRenderer* Line();

    engine::Ref<TiltCamera> m_camera;
    int64_t shakeFrame_ = -1;
    float shakePower_ = 0;
    engine::Color lineColor_;
    float lineWidth_ = 0;
    bool lineKept_ = false;
};
