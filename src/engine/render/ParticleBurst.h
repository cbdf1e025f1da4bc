#pragma once
// A burst of small shapes flung out from the object: hits, explosions, pickups, trails. Play()
// throws `burstCount` at once and, with an emission rate, keeps throwing while it plays. The
// particles live on game time (or real time) with speed, gravity, drag, shrinking and fading,
// and never exceed `maxParticles`, so steady play never allocates.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleBurst : public Renderer {
public:
    ENGINE_CLONEABLE(ParticleBurst)

    struct Particle {
        Vector2 position;  // world, or local to the object when not in world space
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        float rotation = 0;  // degrees
        float spin = 0;      // degrees per second
        Color color;
    };

    int burstCount = 12;
    int maxParticles = 64;
    float emitRate = 0;  // particles per second while playing, on top of the burst
    float duration = 0;  // seconds of emission at `emitRate`; 0 emits until Stop()
    float speedMin = 2;  // world units per second
    float speedMax = 5;
    float lifetimeMin = 0.3f;
    float lifetimeMax = 0.6f;
    float gravity = 0;      // world units per second squared, downwards
    float drag = 0;         // share of speed lost per second
    float direction = 90;   // degrees; 90 is up
    float spread = 360;     // degrees around `direction`
    float emitRadius = 0;   // particles start anywhere inside this disc
    float sizeMin = 0.08f;  // world units
    float sizeMax = 0.16f;
    float endSize = 0;  // share of the start size at the end of life
    bool fadeOut = true;
    float spinMax = 0;  // degrees per second, either way
    Color colorA = Color::White();
    Color colorB = Color::White();  // each particle takes a colour between the two
    ShapeKind shape = ShapeKind::Circle;
    IconKind icon = IconKind::None;
    float cornerRadius = 0;
    std::string style;  // the particles' look: the effect's material
    bool playOnEnable = false;
    bool worldSpace = true;  // particles stay where they were thrown as the object moves
    bool useRealTime = false;

    void Play();
    // Stops emitting; the particles in flight finish their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Steps the simulation by `delta` seconds; the per-frame call does this with the frame's
    // game (or real) delta.
    void Simulate(float delta);
    void Draw(DrawList& list, const DrawItem& base) const override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    void Reserve();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitted_ = 0;  // emission owed at `emitRate`, in particles
    float emitTime_ = 0;
};

}  // namespace engine
