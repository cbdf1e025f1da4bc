/*
 * Keeps a capped list of particles that are spawned at random, moved each Update and drawn as one
 * shape item each. Play restarts the emission and throws the initial burst; Simulate then ages
 * what is alive before adding what the rate owes. Both spawn through Emit, which enforces the cap.
 * Disabling drops everything, while Stop only ends the emission and lets living particles finish.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Effects draw from their own stream of the game's seed: how many sparks a hit throws must never
// change what the game's own draws come out as.
struct EffectsRandom {
    Random random;
    // The seed is read at construction, so reseeding the global generator later does not change an
    // existing instance.
    EffectsRandom() { random.Seed(Random::Global().LastSeed(), 0xEFFEC75ULL); }
};

Random& Dice() {
    return Engine::Current().Service<EffectsRandom>().random;
}

}  // namespace

void ParticleBurst::Reserve() {
    // A negative maximum counts as 0; cast directly it would become a huge size.
    const size_t cap = static_cast<size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < cap) particles_.reserve(cap);
}

void ParticleBurst::OnCreate() {
    Reserve();
}

void ParticleBurst::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() {
    Renderer::OnDisable();
    Clear();
    emitting_ = false;
}

void ParticleBurst::Play() {
    // Repeated here because maxParticles may have been raised since creation.
    Reserve();
    // Clears the fraction and clock of the previous run. Living particles stay, so the new burst
    // joins them.
    emitted_ = 0;
    emitTime_ = 0;
    emitting_ = emitRate > 0;
    Emit(burstCount);
}

void ParticleBurst::Stop() {
    emitting_ = false;
}

void ParticleBurst::Clear() {
    particles_.clear();
}

void ParticleBurst::Emit(int count) {
    if (count <= 0) return;
    Random& dice = Dice();
    const Transform* t = transform();
    // World-space particles take the object's position at birth and do not follow it later. Local
    // ones start around zero and get the object's frame in Draw.
    const Vector2 origin = worldSpace && t ? t->Position().XY() : Vector2{};
    const float turn = t ? t->Rotation() : 0;
    for (int i = 0; i < count; ++i) {
        // At the cap the rest of the request is dropped, not queued.
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        Particle p;
        // The spread is the full width of the cone in degrees: direction 90, turn 0 and spread 60
        // give 60 for a draw of 0 and 120 for a draw of 1.
        const float angle = (direction + turn + spread * (dice.Value() - 0.5f)) * kPi / 180.0f;
        const float speed = dice.Range(speedMin, speedMax);
        p.position = origin + dice.InsideUnitCircle() * emitRadius;
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        // The floor keeps Draw from dividing by a zero lifetime.
        p.lifetime = std::max(dice.Range(lifetimeMin, lifetimeMax), 1e-3f);
        p.size = dice.Range(sizeMin, sizeMax);
        p.rotation = dice.Range(0.0f, 360.0f);
        p.spin = dice.Range(-spinMax, spinMax);
        p.color = colorA + (colorB - colorA) * dice.Value();
        particles_.push_back(p);
    }
}

void ParticleBurst::Simulate(float delta) {
    if (delta <= 0) return;
    // Without the floor at 0, a long step with strong drag would reverse the velocity.
    const float keep = std::max(0.0f, 1 - drag * delta);
    for (Particle& p : particles_) {
        p.age += delta;
        p.velocity = p.velocity * keep;
        p.velocity.y -= gravity * delta;
        p.position += p.velocity * delta;
        p.rotation += p.spin * delta;
    }
    // Kept in order, so overlapping sparks do not swap places as others die.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    emitted_ += emitRate * delta;
    const int due = static_cast<int>(emitted_);
    // The fraction carries over, so slow rates are not lost between frames: rate 20 at steps of
    // 0.0625 owes 1.25 each time and emits 1, 1, 1, then 2.
    emitted_ -= static_cast<float>(due);
    Emit(due);
    emitTime_ += delta;
    // A duration of 0 or less emits until stopped or disabled.
    if (duration > 0 && emitTime_ >= duration) emitting_ = false;
}

void ParticleBurst::Update() {
    Simulate(useRealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleBurst::Draw(DrawList& list, const DrawItem& base) const {
    if (particles_.empty()) return;
    const Placement frame = worldSpace ? Placement{} : PlacementOf(*transform());
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Full strength for most of the life, then a quick fade; the size eases towards its end.
        const float alpha = fadeOut ? std::min(1.0f, (1 - life) * 2.5f) : 1.0f;
        // Most of the size change comes early: at half the life it is 0.75 done, so with endSize 0
        // a quarter of the size is left.
        const float eased = 1 - (1 - life) * (1 - life);
        const float size = p.size * (1 + (endSize - 1) * eased);
        if (size <= 0 || alpha <= 0) continue;
        DrawItem& item = list.Add();
        item = base;
        item.type = DrawItem::Type::Shape;
        item.space = DrawSpace::World;
        item.shape = shape;
        item.icon = icon;
        item.cornerRadius = cornerRadius;
        item.style = style;
        item.color = p.color;
        item.color.a *= alpha;
        const float radians = p.rotation * kPi / 180.0f;
        const Vector2 x{std::cos(radians), std::sin(radians)};
        // The second axis is the first turned by 90 degrees, which keeps the shape unskewed.
        item.placement = {frame.Apply(p.position), x, {-x.y, x.x}};
        item.size = {size, size};
        // Every particle shrinks and fades each frame: a scaled copy of a nearby size.
        item.scaledCopy = true;
    }
}

}  // namespace engine
