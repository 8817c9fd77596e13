#pragma once
// Particles: many short-lived points emitted from a shape around the object, moved by their speed,
// gravity and an extra velocity, tinted and sized over their life, and drawn as camera-facing
// textured quads (a soft disc unless `texture` is set). Stepped by ParticleSimulationSystem after
// Update on scaled time times `main.simulationSpeed`; every random choice comes from vexa::Random,
// so a run is repeatable from its seed.
//
// Play state: Play starts (or resumes) emitting; Stop ends emitting and lets the particles live
// out their lives (or clears them); isPlaying stays true until the last particle is gone.
#include <functional>
#include <span>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace vexa {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Cone, Sphere, Box, Point };
// The object's axis the shape emits along (a volcano throws up, a hose sprays forward).
enum class ParticleEmitAxis { Up, Forward };

// A value picked between two ends at each emission; one number gives a fixed value.
struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;
    bool operator==(const ParticleRange&) const = default;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct ParticleMainModule {
    float duration = 5.f;  // one cycle; a system that does not loop stops emitting after it
    bool looping = true;
    ParticleRange startLifetime = 5.f;
    ParticleRange startSpeed = 5.f;
    ParticleRange startSize = 1.f;
    Color startColor = Color::White();
    ParticleRange startRotation = 0.f;  // degrees, about the view axis
    float gravityModifier = 0.f;       // times 9.81 down the world's y
    float simulationSpeed = 1.f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    ParticleEmitAxis axis = ParticleEmitAxis::Up;
    float angle = 25.f;  // cone: degrees from the axis at the rim
    float radius = 1.f;  // cone base, sphere
    Vec3 boxSize{1, 1, 1};
};

struct ParticleVelocityOverLifetimeModule {
    bool enabled = false;
    Vec3 velocity{0, 0, 0};  // units per second, in the simulation space
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Color from = Color::White();        // multiplies the start colour at birth...
    Color to = Color::White().WithAlpha(0.f);  // ...and at death
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float from = 1.f;  // multiplier at birth
    float to = 0.f;    // multiplier at death
    AnimationCurve curve;  // over the life 0..1; used instead of from/to when it has keys
};

// A flat floor at a world height that particles bounce off.
struct ParticleCollisionModule {
    bool collidesWithPlane = false;
    float planeHeight = 0.f;
    float bounce = 0.5f;        // share of the speed into the plane that comes back
    float lifetimeLoss = 0.f;   // share of the whole lifetime lost at each hit
};

struct Particle {
    Vec3 position{0, 0, 0};  // in the simulation space
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees
    Color startColor = Color::White();
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.f; }
};

class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = 9.81f;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleVelocityOverLifetimeModule velocityOverLifetime;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleCollisionModule collision;
    TexturePtr texture;  // null: a soft white disc
    // Adds the particles' colour to what lies below (sparks, glows) instead of blending over it.
    bool additive = false;
    // After a step in which particles hit the plane, with how many did.
    std::function<void(ParticleSystem&, int count)> onParticleCollision;

    // `withChildren`: also every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, playing or not (within maxParticles).
    void Emit(int count);
    // Advances by `seconds` of particle time (the frame system calls it with the frame's time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // into the current cycle
    std::span<const Particle> particles() const { return particles_; }
    int collisionCount() const { return collisions_; }  // since the system was made
    // A particle's colour and size now, with the over-lifetime modules applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // A particle's position in the world.
    Vec3 WorldPositionOf(const Particle& p) const;

    Bounds bounds() const override;
    void Submit(DrawList& list) const override;
    void Start() override;
    void OnEnable() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class ParticleSimulationSystem;
    std::vector<ParticleSystem*> Family(bool withChildren);
    void StepParticles(float dt);
    void StepEmission(float dt);
    void FireBursts(float from, float to);
    void SpawnOne();
    TexturePtr DrawTexture() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool playStateSet_ = false;  // Play/Stop/Pause called before Start: no automatic play
    bool tracked_ = false;
    float time_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    int collisions_ = 0;
};

}  // namespace vexa
