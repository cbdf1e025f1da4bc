/*
 * Runs clips as time counters and blends them into one pose. SetTrigger adds or rewinds entries in
 * playing_, Update moves them on by the frame's delta, and Pose folds the running clips into a
 * rest pose through Apply. PoseTransform then turns that pose into a map of world points. Entries
 * name their clip by index, so reordering clips while some are running changes what those entries
 * play.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Fast at first, then slowing: 0.5 gives 0.875, where InCubic gives 0.125.
float OutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
float InCubic(float t) {
    return t * t * t;
}

// Adds one clip's effect to the pose. Scales multiply, offsets and rotations add, and the
// strongest flash wins, so overlapping clips combine. A clip without a positive duration counts as
// finished, with u at 1.
void Apply(const AnimationClip& clip, float time, AnimationPose& pose) {
    const float u = clip.duration > 0 ? std::clamp(time / clip.duration, 0.0f, 1.0f) : 1.0f;
    const float a = clip.amount;
    switch (clip.motion) {
        case AnimationMotion::Punch: {
            // With an amount of 0.14 the scale is 1.105 at a quarter of the clip and 0.965 at
            // three quarters, then settles at 1.
            const float s = 1 + a * std::sin(2 * kPi * u) * (1 - u);
            pose.scale = pose.scale * s;
            break;
        }
        case AnimationMotion::Pop: {
            const float split = 0.3f;
            // Both halves meet at 1 + a, so there is no jump at the split: an amount of 0.25
            // swells to 1.25 and then shrinks to 0.
            const float s = u < split ? 1 + a * OutCubic(u / split)
                                      : (1 + a) * (1 - InCubic((u - split) / (1 - split)));
            pose.scale = pose.scale * s;
            break;
        }
        case AnimationMotion::Squash: {
            // An amount of 0.12 gives 1.06 wide and 0.94 high halfway through.
            const float k = a * std::sin(kPi * u) * (1 - u);
            pose.scale = {pose.scale.x * (1 + k), pose.scale.y * (1 - k)};
            break;
        }
        case AnimationMotion::Recoil: {
            const float kick = 0.2f;
            // The full kick is reached after a fifth of the clip; the other four fifths bring the
            // object back.
            const float k = u < kick ? OutCubic(u / kick) : 1 - OutCubic((u - kick) / (1 - kick));
            pose.offset.y -= a * k;
            break;
        }
        case AnimationMotion::Shake: {
            const float decay = 1 - u;
            pose.offset +=
                Vector2{std::sin(u * 2 * kPi * 7), std::cos(u * 2 * kPi * 5.3f)} * (a * decay);
            break;
        }
        case AnimationMotion::Spin:
            // A whole number of turns ends at the resting angle, so nothing jumps when the clip is
            // removed; a fraction would snap back.
            pose.rotation += 360 * a * OutCubic(u);
            break;
        case AnimationMotion::Flash:
            pose.flash = std::max(pose.flash, std::clamp(a * (1 - u), 0.0f, 1.0f));
            break;
        case AnimationMotion::Pulse: {
            // The sine is 0 at both ends, so a looped pulse has no visible seam.
            const float s = 1 + a * std::sin(2 * kPi * u);
            pose.scale = pose.scale * s;
            break;
        }
    }
}

}  // namespace

Animator::Animator() {
    clips = {
        {"shoot", AnimationMotion::Recoil, 0.12f, 0.06f, false},
        {"shoot", AnimationMotion::Squash, 0.12f, 0.12f, false},
        {"hit", AnimationMotion::Punch, 0.2f, 0.14f, false},
        {"hit", AnimationMotion::Flash, 0.15f, 0.7f, false},
        {"pop", AnimationMotion::Pop, 0.3f, 0.25f, false},
    };
}

bool Animator::HasTrigger(std::string_view trigger) const {
    return std::any_of(clips.begin(), clips.end(),
                       [&](const AnimationClip& clip) { return clip.trigger == trigger; });
}

void Animator::SetTrigger(std::string_view trigger) {
    bool found = false;
    // A running clip is rewound and not added again, so one place per clip is enough and later
    // triggers need not allocate.
    if (playing_.capacity() < clips.size()) playing_.reserve(clips.size());
    for (int i = 0; i < static_cast<int>(clips.size()); ++i) {
        if (clips[i].trigger != trigger) continue;
        found = true;
        auto running = std::find_if(playing_.begin(), playing_.end(),
                                    [i](const Playing& p) { return p.clip == i; });
        if (running != playing_.end()) {
            running->time = 0;
        } else {
            playing_.push_back({i, 0});
        }
    }
    // A trigger can also end a held Pop: a new animation starts from the rest pose.
    if (found) {
        // Removes only a Pop that has reached its end; one that is still moving plays on beside
        // the new clips.
        std::erase_if(playing_, [&](const Playing& p) {
            const AnimationClip& clip = clips[p.clip];
            return clip.trigger != trigger && clip.motion == AnimationMotion::Pop &&
                   p.time >= clip.duration;
        });
    }
    // One flag serves the whole component, so after the first unknown trigger, other unknown names
    // go unlogged too.
    if (!found && !warned_) {
        warned_ = true;
        Log::Error("Animator has no trigger \"" + std::string(trigger) + "\"");
    }
}

void Animator::Stop() {
    playing_.clear();
}

bool Animator::IsPlaying() const {
    for (const Playing& p : playing_) {
        const AnimationClip& clip = clips[p.clip];
        if (clip.loop || p.time < clip.duration) return true;
    }
    return false;
}

void Animator::Advance(float delta) {
    // The index advances only when the entry stays, since an erase slides the next one into its
    // place.
    for (size_t i = 0; i < playing_.size();) {
        Playing& p = playing_[i];
        if (p.clip >= static_cast<int>(clips.size())) {
            playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const AnimationClip& clip = clips[p.clip];
        p.time += delta;
        if (p.time >= clip.duration) {
            if (clip.loop && clip.duration > 0) {
                // Keeps the overshoot so that loops hold their rhythm: 0.25 in a clip of 0.2
                // continues at 0.05.
                p.time = std::fmod(p.time, clip.duration);
            } else if (clip.motion == AnimationMotion::Pop) {
                // Held exactly at the end, where the scale is 0, so the object stays vanished;
                // IsPlaying counts this as finished.
                p.time = clip.duration;
            } else {
                playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
}

void Animator::Update() {
    Advance(useRealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Without this, a pooled object that popped would come back still shrunk to nothing.
void Animator::OnDisable() {
    playing_.clear();
}

AnimationPose Animator::Pose() const {
    AnimationPose pose;
    for (const Playing& p : playing_) {
        if (p.clip < static_cast<int>(clips.size())) Apply(clips[p.clip], p.time, pose);
    }
    return pose;
}

// Builds the map from the images of the two unit vectors, which fix its linear part, and then
// finds the matching origin.
Placement Animator::PoseTransform() const {
    const AnimationPose pose = Pose();
    const Vector2 pivot = transform()->Position().XY();
    const float turn = transform()->Rotation() * kPi / 180.0f;
    const Vector2 right{std::cos(turn), std::sin(turn)};
    const Vector2 up{-right.y, right.x};
    // Scale along the object's axes, then the pose's own turn, then back to the world.
    const float spin = pose.rotation * kPi / 180.0f;
    const float c = std::cos(spin);
    const float s = std::sin(spin);
    auto linear = [&](Vector2 v) {
        const Vector2 local{v.x * right.x + v.y * right.y, v.x * up.x + v.y * up.y};
        const Vector2 scaled{local.x * pose.scale.x, local.y * pose.scale.y};
        const Vector2 turned{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c};
        return right * turned.x + up * turned.y;
    };
    const Vector2 axisX = linear({1, 0});
    const Vector2 axisY = linear({0, 1});
    const Vector2 offset = right * pose.offset.x + up * pose.offset.y;
    // Chosen so that the pivot lands on pivot + offset. With the pivot at (2, 0), a scale of 1.5
    // and no offset or turn, the origin is (-1, 0): x = 2 stays at 2 and x = 3 goes to 3.5.
    const Vector2 origin = pivot + offset - (axisX * pivot.x + axisY * pivot.y);
    return {origin, axisX, axisY};
}

}  // namespace engine
