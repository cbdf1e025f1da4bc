/*
 * Turns moments of play into pooled effects, camera shakes, line pulses and time changes. OnCreate
 * registers the component and makes the pools; after that the handlers get their objects through
 * Take, which also books their return, and set them up on the spot. Shakes go through Shake, which
 * merges those of one frame using the stored frame and power. The finish line's look is saved at
 * the first alarm so that ResetField can put it back. Missing prefabs, camera or clock simply
 * leave their part of an effect out.
 */
#include "play/effects/FieldEffects.h"

#include <algorithm>
#include <cmath>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/GameAccess.h"
#include "levels/TiltCamera.h"
#include "play/Block.h"
#include "play/Block_Boss.h"
#include "play/effects/ScorePopup.h"
#include "play/effects/TimeEffects.h"

namespace {

// The instance Current() hands out; set by OnCreate, or by a scene search when the reference is
// empty.
engine::Ref<FieldEffects> current;

// How big a kill reads: 0 for a 1-point block, 1 from about 128 points up.
float KillSize(int points) {
    // The logarithm keeps small blocks apart while huge ones level off: 1 point gives 1/7, 15
    // points give 4/7, 127 points give 1. Negative points count as 0, which keeps the logarithm's
    // argument at 1 or more.
    return std::clamp(std::log2(1.0f + static_cast<float>(std::max(points, 0))) / 7.0f, 0.0f, 1.0f);
}

// Moves each channel 55% of the way to white and keeps alpha: 0.2 becomes 0.64.
engine::Color Lighter(engine::Color c) {
    return {c.r + (1 - c.r) * 0.55f, c.g + (1 - c.g) * 0.55f, c.b + (1 - c.b) * 0.55f, c.a};
}

engine::Color Darker(engine::Color c) {
    return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
}

// A pooled burst set up anew: its template's burst was thrown as it was taken.
void Rethrow(engine::ParticleBurst& burst) {
    burst.Clear();
    burst.Play();
}

// Skips an empty prefab and one that already has a pool, so a second FieldEffects does not make
// the pools again.
void MakePool(const engine::Ref<engine::GameObject>& prefab, int madeInAdvance, int maximum) {
    if (engine::GameObject* object = prefab.Get()) {
        engine::ObjectPool& pools = engine::Engine::Current().Pools();
        if (!pools.HasPool(object)) pools.CreatePool(object, madeInAdvance, true, maximum);
    }
}

// The shape is the tween's target, so killing the tweens of a bar also ends its fade.
engine::Tween FadeAlpha(engine::ShapeRenderer* shape, float alpha, float seconds) {
    return engine::Tweens::To(
        shape, [shape] { return shape->color.a; }, [shape](float a) { shape->color.a = a; }, alpha,
        seconds);
}

constexpr float kBossShake = 0.45f;
constexpr float kLossShake = 0.3f;
// Caps only the merged power of several shakes in one frame; a single shake passes unchanged.
constexpr float kMaxShake = 0.5f;
constexpr double kBossHitStop = 0.12;
constexpr float kLossSlowScale = 0.3f;
constexpr double kLossSlowSeconds = 0.6;

}  // namespace

FieldEffects* FieldEffects::Current() {
    // The search below runs only while no live instance is known; with none in the scene it runs
    // again on every call.
    if (FieldEffects* live = current.Get()) return live;
    current = engine::Engine::Current().Scenes().FindFirstObjectOfType<FieldEffects>();
    return current.Get();
}

void FieldEffects::OnCreate() {
    current = this;
    // At most this many of each at once: a flurry of kills shows the freshest.
    MakePool(ScorePopup, 12, 16);
    MakePool(BlastRing, 3, 4);
    MakePool(FireImpact, 8, 12);
    MakePool(PickupPop, 12, 16);
    MakePool(Confetti, 6, 6);
    if (engine::GameObject* vignette = Vignette.Get()) vignette->SetActive(false);
}

// Places a pooled instance and books its return after the given seconds, so callers must not
// return it themselves. Gives null for an empty prefab or when the pool has nothing to give, which
// callers that use the result have to check.
engine::GameObject* FieldEffects::Take(const engine::Ref<engine::GameObject>& prefab,
                                       engine::Vector3 where, double seconds) {
    engine::GameObject* template_ = prefab.Get();
    if (template_ == nullptr) return nullptr;
    engine::ObjectPool& pools = engine::ObjectPool::Current();
    engine::GameObject* instance = pools.Take(template_, where, 0);
    if (instance != nullptr) pools.Return(instance, seconds);
    return instance;
}

void FieldEffects::OnHit(engine::GameObject& target, bool fireball, engine::Vector3 where) {
    // Reduced motion: a fast gun would flash its block many times a second.
    if (GameAccess::ReducedMotion()) {
        if (fireball) Take(FireImpact, where, 0.6);
        return;
    }
    if (auto* animator = target.GetComponent<engine::Animator>()) {
        // A target may carry an animator without this trigger, so it is asked first.
        if (animator->HasTrigger(fireball ? kStrongHit : kHit))
            animator->SetTrigger(fireball ? kStrongHit : kHit);
    }
    if (fireball) Take(FireImpact, where, 0.6);
}

float FieldEffects::ShakeFor(int points) {
    // From 0.06 at 0 points to 0.26 at 127 and above; a 1-point kill gives about 0.09.
    return 0.06f + 0.2f * KillSize(points);
}

void FieldEffects::OnKill(Block& block, engine::GameObject* burst) {
    // The full hit points, not what was left at the last hit, set the burst's size, its colour,
    // the score shown and the shake.
    const int points = block.FullHP();
    const float size = KillSize(points);
    const engine::Color colour = block.ColorAt(static_cast<float>(points));
    if (burst != nullptr) {
        if (auto* particles = burst->GetComponent<engine::ParticleBurst>()) {
            particles->colorA = colour;
            particles->colorB = Lighter(colour);
            // Between 10 and 40 pieces by size, but no more than the burst has room for.
            particles->burstCount =
                std::min(particles->maxParticles, 10 + static_cast<int>(std::lround(30 * size)));
            particles->speedMin = 2 + 2 * size;
            particles->speedMax = 4 + 5 * size;
            particles->sizeMax = 0.14f + 0.12f * size;
            particles->sizeMin = particles->sizeMax * 0.5f;
            // Has to follow all the settings above: the burst thrown when the object was taken
            // still had the previous values, so it is cleared and thrown again.
            Rethrow(*particles);
        }
        // The block's own pieces: more and larger for a stronger block.
        if (engine::Transform* holder = burst->transform()->Find("Shards")) {
            // The holder is optional: a burst without such a child just throws its main particles.
            if (auto* shards = holder->gameObject()->GetComponent<engine::ParticleBurst>()) {
                shards->colorA = colour;
                shards->colorB = Darker(colour);
                shards->burstCount =
                    std::min(shards->maxParticles, 6 + static_cast<int>(std::lround(18 * size)));
                shards->sizeMax = 0.2f + 0.24f * size;
                shards->sizeMin = shards->sizeMax * 0.45f;
                shards->speedMin = 2.5f + 1.5f * size;
                shards->speedMax = 5 + 4 * size;
                Rethrow(*shards);
            }
        }
    }
    const engine::Vector3 at = block.transform()->Position();
    // The leading colons are needed because the member of the same name hides the class here. The
    // popup stays out exactly as long as its rise and fade last.
    if (engine::GameObject* popup = Take(ScorePopup, at, ::ScorePopup::kDuration)) {
        if (auto* rising = popup->GetComponent<::ScorePopup>())
            rising->Show(points, Lighter(colour));
    }
    // The boss gets its own shake and leaves early, so the ordinary kill shake is not merged on
    // top of it.
    if (dynamic_cast<Block_Boss*>(&block) != nullptr) {
        if (TimeEffects* clock = time.Get()) clock->HitStop(kBossHitStop);
        Shake(kBossShake, 0.5f);
        return;
    }
    Shake(ShakeFor(points), 0.2f);
}

void FieldEffects::OnBlast(engine::Vector3 centre, float radius) {
    engine::GameObject* ring = Take(BlastRing, centre, 0.5);
    if (ring == nullptr) return;
    if (auto* particles = ring->GetComponent<engine::ParticleBurst>()) {
        // Every particle at one speed for one lifetime: they stay on a circle that grows to the
        // blast's radius as they fade.
        const float speed = radius / particles->lifetimeMax;
        // A radius of 3 and a lifetime of 0.5 seconds give a speed of 6.
        particles->speedMin = particles->speedMax = speed;
        Rethrow(*particles);
    }
}

void FieldEffects::OnBlockReachedLine(Block& block) {
    // Reduced motion: no flashing block; the line's slower pulse (under 3 a second) stays.
    auto* animator = block.gameObject()->GetComponent<engine::Animator>();
    if (animator != nullptr && !GameAccess::ReducedMotion() && animator->HasTrigger(kAlarm))
        animator->SetTrigger(kAlarm);
    if (engine::LineRenderer* line = Line()) {
        if (!lineKept_) {
            // Saved once and kept for good: a second alarm could find the line already red and in
            // mid-pulse, and saving that would make ResetField restore the wrong look.
            lineColor_ = line->startColor;
            lineWidth_ = line->width;
            lineKept_ = true;
        }
        // A pulse still running would fight the new one over the width.
        engine::Tweens::Kill(line);
        line->SetColor(Palette::Alarm);
        // Six legs of 0.18 seconds make three swells out and back, about 1.1 seconds in all. The
        // peak is 2.8 times the saved width, so repeated alarms do not widen it further. Real time
        // keeps the pulse at its pace during the slow-down.
        engine::Tweens::To(
            line, [line] { return line->width; }, [line](float w) { line->width = w; },
            lineWidth_ * 2.8f, 0.18f)
            .SetLoops(6, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutCubic)
            .SetRealTime();
    }
    Shake(kLossShake, 0.35f);
    if (engine::GameObject* vignette = Vignette.Get()) {
        vignette->SetActive(true);
        for (const engine::Ref<engine::ShapeRenderer>& ref : vignetteBars) {
            engine::ShapeRenderer* bar = ref.Get();
            if (bar == nullptr) continue;
            // An earlier fade is ended and alpha set to 0, so each alarm glows up from nothing.
            engine::Tweens::Kill(bar);
            bar->color.a = 0;
            // On real time: the loss's slow-down must not drag the vignette out.
            engine::Tweens::NewSequence()
                .Append(FadeAlpha(bar, 1, 0.1f))
                .Append(FadeAlpha(bar, 0, 0.7f).SetEase(engine::Ease::OutSine))
                .SetRealTime();
        }
    }
    if (TimeEffects* clock = time.Get()) clock->SlowDown(kLossSlowScale, kLossSlowSeconds);
}

void FieldEffects::Update() {
    constexpr int64_t kEveryFrames = 120;
    engine::GameObject* vignette = Vignette.Get();
    // An active vignette is being shown and its alphas belong to the fades, so it must not be
    // touched here.
    if (vignette == nullptr || vignette->ActiveSelf()) return;
    // At 60 frames a second this is once every two seconds.
    if (engine::Time::FrameCount() % kEveryFrames != 0) return;
    // The hidden bars are see-through (they fade in from nothing) and would give nothing to
    // ready: readied opaque, which is how a fading glow is baked anyway.
    for (const engine::Ref<engine::ShapeRenderer>& ref : vignetteBars) {
        if (engine::ShapeRenderer* bar = ref.Get()) bar->color.a = 1;
    }
    engine::FrameRenderer::Current().Prepare(*vignette);
    // The bars go back to see-through within the same call, so the opaque state lasts only for the
    // preparation.
    for (const engine::Ref<engine::ShapeRenderer>& ref : vignetteBars) {
        if (engine::ShapeRenderer* bar = ref.Get()) bar->color.a = 0;
    }
}

void FieldEffects::OnWavesCleared() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    // Across the middle of the view, left to right.
    constexpr int kBursts = 5;
    for (int i = 0; i < kBursts; ++i) {
        // Centres of five equal columns: 0.1, 0.3, 0.5, 0.7 and 0.9 of the view's width, at
        // alternating heights.
        const float x = (static_cast<float>(i) + 0.5f) / kBursts;
        const float y = i % 2 == 0 ? 0.55f : 0.65f;
        Take(Confetti, camera->ViewportToWorldPoint({x, y, 0}), 1.5);
    }
}

void FieldEffects::OnPickup(Data::RewardType type, engine::Vector3 where) {
    engine::GameObject* pop = Take(PickupPop, where, 0.4);
    if (pop == nullptr) return;
    // The coin's look is the default; only gems and hearts replace it.
    engine::IconKind icon = Icons::Coin;
    engine::Color glint = Palette::Coin;
    if (type == Data::RewardType::Gems) {
        icon = Icons::Gem;
        glint = Palette::Gem;
    } else if (type == Data::RewardType::Heart) {
        icon = Icons::Heart;
        glint = Palette::Heart;
    }
    // Set on every pickup, since a pooled object may still carry the icon of the last one.
    if (auto* shape = pop->GetComponentInChildren<engine::ShapeRenderer>()) shape->icon = icon;
    if (auto* animator = pop->GetComponent<engine::Animator>()) animator->SetTrigger("pop");
    if (auto* sparkle = pop->GetComponentInChildren<engine::ParticleBurst>()) {
        sparkle->colorA = glint;
        sparkle->colorB = engine::Color::White();
        Rethrow(*sparkle);
    }
}

void FieldEffects::ResetField() {
    if (TimeEffects* clock = time.Get()) clock->Clear();
    if (engine::GameObject* vignette = Vignette.Get()) vignette->SetActive(false);
    // Before the first alarm no look has been saved, and restoring then would set the width to 0.
    if (engine::LineRenderer* line = Line(); line != nullptr && lineKept_) {
        // Killed before the restore, or a running pulse would overwrite the width again.
        engine::Tweens::Kill(line);
        line->SetColor(lineColor_);
        line->width = lineWidth_;
    }
}

void FieldEffects::Shake(float power, float seconds) {
    if (GameAccess::ReducedMotion()) return;
    TiltCamera* camera = Camera();
    if (camera == nullptr) return;
    // Kills in one frame shake as one, more strongly than each alone.
    if (engine::Time::FrameCount() == shakeFrame_) {
        // The stronger power plus half the weaker, up to the cap: 0.2 and 0.1 give 0.25, and a
        // further 0.1 gives 0.3.
        power =
            std::min(kMaxShake, std::max(power, shakePower_) + 0.5f * std::min(power, shakePower_));
    }
    shakeFrame_ = engine::Time::FrameCount();
    // Holds the merged power, so a third kill in the frame builds on the first two.
    shakePower_ = power;
    const float lasting = camera->time;
    // The camera's own duration is raised just for this call and put back after it. The longer one
    // wins: 0.2 seconds asked with 0.3 set gives 0.3.
    camera->time = std::max(seconds, lasting);
    camera->Shaking(power);
    camera->time = lasting;
}

TiltCamera* FieldEffects::Camera() {
    // An empty cache is filled from the main camera, and the lookup is tried again on later calls
    // until it succeeds.
    if (TiltCamera* cached = m_camera.Get()) return cached;
    if (engine::Camera* main = engine::Camera::Main())
        m_camera = main->gameObject()->GetComponent<TiltCamera>();
    return m_camera.Get();
}

// Reached through the camera's finishLine on each call; null when the camera, the line object or
// its renderer is absent.
engine::LineRenderer* FieldEffects::Line() {
    TiltCamera* camera = Camera();
    engine::GameObject* line = camera != nullptr ? camera->finishLine.Get() : nullptr;
    return line != nullptr ? line->GetComponent<engine::LineRenderer>() : nullptr;
}
