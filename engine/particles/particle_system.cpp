/*
 * Runs a particle emitter from birth to drawing. Play, Stop, Pause and Clear set the flags that
 * Simulate obeys; Simulate ages, moves and bounces the live particles, then emits new ones by rate
 * and burst through Emit and SpawnOne. Particles born in a step therefore first move in the next
 * one. Submit and bounds read the same particles_ list, whose positions are in local or world
 * space depending on main.simulationSpace, so that setting decides which matrix is applied.
 * OnEnable registers the system for frame stepping.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_shape.h"
#include "engine/particles/particle_simulation_system.h"
#include "engine/render/material.h"
#include "engine/render/procedural.h"
#include "engine/render/render_system_draw_list.h"

namespace vexa {

namespace {
constexpr int kDefaultTextureSide = 64;
constexpr float kDefaultTextureSoftness = 0.6f;
// Particles a single call may add, whatever it asks: the cap also bounds a huge step.
constexpr int kMaxParticlesCap = 100000;
constexpr float kMinDuration = 1e-3f;
// With the shortest cycle of 0.001 s, 1000 cycles cover about one second; whatever is left of a
// longer step is dropped.
constexpr int kMaxCyclesPerStep = 1000;

nlohmann::json RangeJson(const ParticleRange& r) {
    if (r.min == r.max) return r.min;
    return nlohmann::json::array({r.min, r.max});
}
}  // namespace

// A fixed range makes no random draw, so turning it into a varying one shifts the draws that
// follow for the same seed.
float ParticleRange::Pick() const { return min == max ? min : Random::Range(min, max); }

// ---------------------------------------------------------------------------------------------
// Play state

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

// Resuming a paused system that is still emitting keeps its cycle time and emission debt; one that
// had stopped emitting starts a new cycle, with its surviving particles left in place.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->playStateSet_ = true;
        s->paused_ = false;
        if (!s->emitting_) {
            s->time_ = 0.f;
            s->emitDebt_ = 0.f;
        }
        s->playing_ = s->emitting_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->playStateSet_ = true;
        s->emitting_ = false;
        // Simulate does nothing while paused, so leaving this set would freeze the remaining
        // particles instead of letting them age out.
        s->paused_ = false;
        s->time_ = 0.f;
        s->emitDebt_ = 0.f;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
        s->playing_ = !s->particles_.empty();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->playStateSet_ = true;
        s->paused_ = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->particles_.clear();
        if (!s->emitting_) s->playing_ = false;
    }
}

void ParticleSystem::Start() {
    // Plays just this system, since a child system makes the same check in its own Start.
    if (main.playOnAwake && !playStateSet_) Play(false);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ParticleSimulationSystem::Install(Engine::current()).Track(*this);
}

// ---------------------------------------------------------------------------------------------
// Simulation

void ParticleSystem::Emit(int count) {
    // Room turns negative when maxParticles has been lowered below the live count, and then
    // nothing is added. With a limit of 1000 and 990 alive, a request for 25 adds 10.
    const int room = std::clamp(main.maxParticles, 0, kMaxParticlesCap) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    particles_.reserve(particles_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    // The order of the random draws, shape first and then lifetime, speed, size and rotation, is
    // part of what a seed reproduces; reordering them changes seeded runs.
    const ParticleSpawn spawn = SampleShape(shape);
    Particle p;
    p.lifetime = std::max(main.startLifetime.Pick(), 0.f);
    const float speed = main.startSpeed.Pick();
    p.startSize = std::max(main.startSize.Pick(), 0.f);
    p.rotation = main.startRotation.Pick();
    p.startColor = main.startColor;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        // World-space particles take the object's placement once, at birth, and do not follow it
        // afterwards; local ones are placed by the object's matrix when drawn.
        const Mat4 m = transform().localToWorldMatrix();
        p.position = Vec3(m * Vec4(spawn.position, 1.f));
        p.velocity = transform().TransformDirection(spawn.direction) * speed;
    } else {
        p.position = spawn.position;
        p.velocity = spawn.direction * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative time.
    if (paused_ || !(seconds > 0.f)) return;
    // Existing particles step first, so dead ones free room under maxParticles before new ones are
    // emitted.
    StepParticles(seconds);
    StepEmission(seconds);
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::StepParticles(float dt) {
    // Age first: a particle past its life this step is gone before it moves.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    if (particles_.empty()) return;

    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1.f);
    const Mat4 toLocal = local ? transform().worldToLocalMatrix() : Mat4(1.f);
    // The w of 0 drops translation, leaving rotation and scale. On an object scaled by 2, local
    // gravity is 4.905, which becomes 9.81 again in the world.
    const Vec3 gravity = Vec3(toLocal * Vec4(0.f, -kGravity * main.gravityModifier, 0.f, 0.f));
    const Vec3 extra = velocityOverLifetime.enabled ? velocityOverLifetime.velocity : Vec3(0.f);

    int hits = 0;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += (p.velocity + extra) * dt;
        if (!collision.collidesWithPlane) continue;
        Vec3 world = Vec3(toWorld * Vec4(p.position, 1.f));
        Vec3 velocity = Vec3(toWorld * Vec4(p.velocity, 0.f));
        // A particle already rising is left alone, so one still below the plane is not hit again
        // on its way out.
        if (world.y >= collision.planeHeight || velocity.y >= 0.f) continue;
        world.y = collision.planeHeight;
        velocity.y = -velocity.y * std::max(collision.bounce, 0.f);
        p.position = Vec3(toLocal * Vec4(world, 1.f));
        p.velocity = Vec3(toLocal * Vec4(velocity, 0.f));
        // With a lifetime of 5 and a loss of 0.2, a hit adds 1 second of age.
        p.age += p.lifetime * std::clamp(collision.lifetimeLoss, 0.f, 1.f);
        ++hits;
    }
    if (collision.lifetimeLoss > 0.f && hits > 0)
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (hits == 0) return;
    // The count includes particles that the loss has just killed. The callback comes after the
    // loops, so it may add or clear particles without breaking an iteration.
    collisions_ += hits;
    if (onParticleCollision) {
        auto callback = onParticleCollision;  // it may replace itself
        callback(*this, hits);
    }
}

// Splits the step at cycle ends, so that a burst early in the next cycle is not skipped: at time
// 4.9 of 5, a step of 0.3 runs 0.1, wraps to 0 and runs 0.2.
void ParticleSystem::StepEmission(float dt) {
    if (!emitting_) return;
    const float duration = std::max(main.duration, kMinDuration);
    float remaining = dt;
    // A step longer than many cycles (a manual Simulate) stops after a bounded number of them.
    for (int cycles = 0; remaining > 0.f && emitting_ && cycles < kMaxCyclesPerStep;) {
        if (time_ >= duration) {
            ++cycles;
            if (!main.looping) {
                time_ = duration;
                emitting_ = false;
                break;
            }
            time_ = 0.f;
        }
        const float step = std::min(remaining, duration - time_);
        const float from = time_;
        time_ += step;
        remaining -= step;
        if (!emission.enabled) continue;
        // At a rate of 10, a step of 0.25 s owes 2.5: two are emitted and 0.5 carries over.
        emitDebt_ += std::max(emission.rateOverTime, 0.f) * step;
        // A hair of slack so that summed frame times do not lose a particle to rounding.
        const int due = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
        // The whole amount is paid off even if Emit has no room, so births lost to maxParticles
        // are not made up later.
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        FireBursts(from, time_);
    }
    if (!main.looping && time_ >= duration) emitting_ = false;
}

// A burst timed at or past the cycle's duration does not fire, because the spans end there.
void ParticleSystem::FireBursts(float from, float to) {
    // Each cycle fires a burst once, in the step whose span [from, to) holds its time.
    for (const ParticleBurst& burst : emission.bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
}

// ---------------------------------------------------------------------------------------------
// Looks

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return p.startColor * Color::Lerp(colorOverLifetime.from, colorOverLifetime.to, p.normalizedAge());
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    const float t = Mathf::Clamp01(p.normalizedAge());
    const float factor = sizeOverLifetime.curve.empty() ? Mathf::Lerp(sizeOverLifetime.from, sizeOverLifetime.to, t)
                                                        : sizeOverLifetime.curve.Evaluate(t);
    return p.startSize * std::max(factor, 0.f);
}

Vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return p.position;
    return transform().TransformPoint(p.position);
}

TexturePtr ParticleSystem::DrawTexture() const {
    if (texture && !texture->empty()) return texture;
    return ProceduralCache::Shared().Get(BlobShape{kDefaultTextureSide, palette::kWhite, kDefaultTextureSoftness});
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(transform().position(), Vec3(0.f));
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1.f);
    // Starts inverted so that the first particle sets both corners.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Particle& p : particles_) {
        const Vec3 c = Vec3(toWorld * Vec4(p.position, 1.f));
        const Vec3 half(SizeOf(p) * 0.5f);
        lo = glm::min(lo, c - half);
        hi = glm::max(hi, c + half);
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystem::Submit(DrawList& list) const {
    if (particles_.empty()) return;
    const TexturePtr tex = DrawTexture();
    const Mat4& eye = list.view().cameraToWorld();
    // The camera's right and up axes, with scale removed, span the quad's plane so that it faces
    // the viewer.
    const Vec3 right = glm::normalize(Vec3(eye[0]));
    const Vec3 up = glm::normalize(Vec3(eye[1]));
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1.f);
    const DrawOrder order{sortingOrder(), Material::kQueueTransparent};
    PaintSurface surface;
    surface.additive = additive;
    for (const Particle& p : particles_) {
        const Color color = ColorOf(p);
        const float half = SizeOf(p) * 0.5f;
        if (color.a <= 0.f || half <= 0.f) continue;
        const Vec3 c = Vec3(toWorld * Vec4(p.position, 1.f));
        Vec3 r = right * half, u = up * half;
        if (p.rotation != 0.f) {
            const float cs = std::cos(p.rotation * kDeg2Rad), sn = std::sin(p.rotation * kDeg2Rad);
            // The old right vector is kept because r is overwritten before u is worked out. At 90
            // degrees, r becomes the old up and u the reversed right.
            const Vec3 r0 = r;
            r = r0 * cs + u * sn;
            u = u * cs - r0 * sn;
        }
        list.AddQuad({WorldVertex{c - r - u, color, {0.f, 0.f}}, WorldVertex{c + r - u, color, {1.f, 0.f}},
                      WorldVertex{c + r + u, color, {1.f, 1.f}}, WorldVertex{c - r + u, color, {0.f, 1.f}}},
                     tex, order, surface);
    }
}

void ParticleSystem::DumpState(nlohmann::json& out) const {
    out["isPlaying"] = isPlaying();
    out["isEmitting"] = isEmitting();
    out["particleCount"] = particleCount();
    out["startColor"] = ToHex(main.startColor.ToRgba8());
    out["rate"] = emission.rateOverTime;
    out["startSpeed"] = RangeJson(main.startSpeed);
    DumpSortingOrder(out);
}

}  // namespace vexa
