#pragma once
// Answers named triggers ("shoot", "hit", "pop") with short procedural animations of its object:
// a scale punch, a squash, a recoil, a shake, a spin, a white flash. The animation is a pose the
// frame renderer applies to everything drawn under the object; the transform itself is never
// touched, so tweens, physics and pooling see the object where it really is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"

namespace engine {

enum class AnimationMotion : uint8_t {
    Punch,   // uniform scale up and back, with a small undershoot
    Pop,     // swells, then shrinks to nothing and stays there until the next trigger
    Squash,  // wider and flatter, then back
    Recoil,  // kicked backwards along the object's down, then back
    Shake,   // a decaying jitter
    Spin,    // `amount` whole turns
    Flash,   // towards white and back
    Pulse,   // a gentle breathing scale, usually looped
};

struct AnimationClip {
    std::string trigger;
    AnimationMotion motion = AnimationMotion::Punch;
    float duration = 0.2f;  // seconds
    float amount = 0.15f;   // scale share, world units, turns or flash strength by motion
    bool loop = false;      // runs until stopped or disabled
};

// The combined effect of the running clips, in the object's own axes.
struct AnimationPose {
    Vector2 scale{1, 1};
    Vector2 offset;      // world units along the object's right and up
    float rotation = 0;  // degrees, counter-clockwise
    float flash = 0;     // 0..1 towards white

    bool IsIdentity() const {
        return scale == Vector2{1, 1} && offset == Vector2{} && rotation == 0 && flash == 0;
    }
};

class Animator : public Component {
public:
    ENGINE_CLONEABLE(Animator)

    // Starts with the game's usual clips: "shoot" (recoil and squash), "hit" (punch and
    // flash) and "pop" (swell and vanish). Templates may replace or extend them.
    Animator();

    std::vector<AnimationClip> clips;
    bool useRealTime = false;  // else the animations follow game time and stop while paused

    // Starts (or restarts) every clip of that trigger. An unknown trigger is logged once.
    void SetTrigger(std::string_view trigger);
    bool HasTrigger(std::string_view trigger) const;
    // Ends every clip; the pose is the rest pose again.
    void Stop();
    // Whether a clip is still moving (a Pop holding its end is not).
    bool IsPlaying() const;

    AnimationPose Pose() const;
    // The pose as a map of world points, about the object's position and along its axes.
    Placement PoseTransform() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Playing {
        int clip = 0;
        float time = 0;
    };
    void Advance(float delta);

    std::vector<Playing> playing_;
    bool warned_ = false;
};

}  // namespace engine
