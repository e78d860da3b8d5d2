// A small particle emitter drawn as camera-facing billboards: a burst when it starts playing and/or
// a continuous rate while it plays, each particle flying from the object's origin into a cone about
// its forward axis (+Z), slowed by drag, pulled by gravity, growing or shrinking and fading from the
// start colour to the end colour over its life. Particles live in a fixed array of `maxParticles`
// made when the object first becomes active, so steady play allocates nothing.
//
// Simulated in game time in the per-frame hook (still at time scale 0). With `playOnEnable` every
// activation starts it afresh, which is how pooled hit effects play when they are taken from the
// pool. Its own random source keeps the game's seeded draws untouched.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleBlend { Alpha, Additive };
enum class ParticleSpace { World, Local };  // Local: particles move with the object (a muzzle flash)

class ParticleSystem final : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    struct Particle {
        Vector3 position;             // world, or local to the object in Local space
        Vector3 velocity;             // units per second, in the same space
        float age = 0, lifetime = 1;  // seconds
        float size = 0.1f;            // diameter at birth, units
    };

    // Configuration --------------------------------------------------------------------------------
    int maxParticles = 32;  // live particles never exceed it
    float duration = 0.1f;  // seconds of emission per play (looping: repeats)
    bool looping = false;
    bool playOnEnable = true;
    int burstCount = 8;                 // particles emitted at once when a play starts
    float rateOverTime = 0;             // further particles per second while emitting
    Vector2 startLifetime{0.2f, 0.4f};  // seconds, drawn uniformly from x..y
    Vector2 startSpeed{1, 3};           // units per second
    Vector2 startSize{0.05f, 0.1f};     // units
    float endSize = 1;                  // size at death as a multiple of the size at birth
    float coneAngle = 30;               // degrees off +Z; 180 sends particles every way
    float gravity = 0;                  // units per second squared, downwards
    float drag = 0;                     // share of the speed lost per second
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleSpace space = ParticleSpace::World;

    // Control --------------------------------------------------------------------------------------
    void Play();   // restarts emission (a burst now); live particles stay
    void Stop();   // no more emission; live particles finish their lives
    void Clear();  // removes every live particle
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return int(_particles.size()); }
    int EmittedTotal() const { return _emittedTotal; }  // since creation

    // Renderer side: the live particles, and their colour and size at their age.
    const std::vector<Particle>& particles() const { return _particles; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);
    float Random01();

    std::vector<Particle> _particles;  // capacity maxParticles, reserved at creation
    bool _emitting = false;
    float _elapsed = 0;    // seconds into the current play
    float _rateCarry = 0;  // fractional particles owed by the rate
    uint32_t _seed = 0;
    int _emittedTotal = 0;
};

}  // namespace engine
