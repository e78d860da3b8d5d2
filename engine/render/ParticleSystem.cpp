/*
 * Simulates a pool of particles on the CPU and works out how each one looks at its age. Play
 * starts emission with a burst; Update then ages and moves the live particles before it emits
 * more, so those it adds first move on the next step. Emit is the one way in and holds the
 * maxParticles limit, while ColorOf, SizeOf and WorldPosition only read.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    _particles.reserve(size_t(std::max(maxParticles, 0)));
    // Mixing in the instance index gives emitters different random sequences.
    _seed = 0x9E3779B9u ^ (InstanceId().index * 2654435761u);
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) {
        // Play keeps live particles, so a reused object must drop its old ones first.
        Clear();
        Play();
    }
}

void ParticleSystem::Play() {
    _emitting = true;
    _elapsed = 0;
    _rateCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { _emitting = false; }

void ParticleSystem::Clear() { _particles.clear(); }

float ParticleSystem::Random01() {
    _seed = _seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(_seed >> 8) / float(1 << 24);
}

void ParticleSystem::Emit(int count) {
    Transform* t = transform();
    Vector3 origin = space == ParticleSpace::World ? t->Position() : Vector3();
    Quaternion rotation = space == ParticleSpace::World ? t->Rotation() : Quaternion::Identity();
    float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * 0.017453292f);
    for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap within coneAngle of +Z.
        float z = 1 - Random01() * (1 - cosMax);
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        float phi = Random01() * 6.2831853f;
        Vector3 dir = rotation * Vector3(r * std::cos(phi), r * std::sin(phi), z);
        auto range = [this](Vector2 v) { return v.x + (v.y - v.x) * Random01(); };
        Particle p;
        p.position = origin;
        p.velocity = dir * range(startSpeed);
        // The floor keeps ColorOf and SizeOf from dividing by a zero lifetime.
        p.lifetime = std::max(range(startLifetime), 1e-3f);
        p.size = range(startSize);
        _particles.push_back(p);
        ++_emittedTotal;
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Age and move; the dead are swapped out (order does not matter to the billboards).
    float keep = std::max(0.0f, 1 - drag * dt);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and i stays put, so it is aged in this pass too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = p.velocity * keep;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    if (!_emitting) return;
    _elapsed += dt;
    if (rateOverTime > 0) {
        // At 20 per second and dt 0.016 the carry grows by 0.32 a step: the fourth reaches 1.28,
        // emits one and keeps 0.28.
        _rateCarry += rateOverTime * dt;
        int n = int(_rateCarry);
        _rateCarry -= float(n);
        Emit(n);
    }
    if (_elapsed >= duration) {
        if (looping) {
            _elapsed = 0;
            Emit(burstCount);
        } else {
            _emitting = false;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const { return Color::Lerp(startColor, endColor, p.age / p.lifetime); }

float ParticleSystem::SizeOf(const Particle& p) const {
    float u = p.age / p.lifetime;
    return p.size * (1 + (endSize - 1) * u);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return space == ParticleSpace::World ? p.position : transform()->TransformPoint(p.position);
}

}  // namespace engine
