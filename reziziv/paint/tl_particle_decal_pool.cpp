/*
 * Keeps paint splats in two parallel arrays, slot data and drawable particles, that share one
 * index. A hit ends in Fill, which overwrites the slot at particleDecalDataIndex and steps on, so
 * a full ring loses its oldest splat first. DisplayParticles then copies the slots into the
 * particles and hands them to the batch. MoveParticle lets a container reposition a slot it was
 * given.
 */
#include "reziziv/paint/tl_particle_decal_pool.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/paint/tl_particle_container.h"

namespace pombo {

using namespace vexa;

void TL_ParticleDecalPool::Awake() { instance = Ref<TL_ParticleDecalPool>(this); }

void TL_ParticleDecalPool::Start() { EnsureSlots(); }

// Runs before each fill and draw, so a hit that comes before Start still finds slots. Changing
// maxDecals resizes both arrays and clears the splats; zero or less gives one slot.
void TL_ParticleDecalPool::EnsureSlots() {
    const size_t n = static_cast<size_t>(std::max(1, maxDecals));
    if (particleData.size() == n) return;
    particleData.assign(n, TL_ParticleDecalData{});
    particles.assign(n, SplatParticle{});
}

void TL_ParticleDecalPool::ParticleHit(const ParticleCollisionEvent& event, const reziziv::PaintGradient& colorGradient,
                                       GameObject* obj, const std::string& tag) {
    if (AtOrigin(event.intersection)) return;
    // Only these two tags pass the object on, so a particle splat on anything else stays fixed in
    // the world.
    if (tag == reziziv::tags::kDynamic || tag == reziziv::tags::kEnemy)
        SetParticleData(event, colorGradient, obj);
    else
        SetParticleData(event, colorGradient);
    DisplayParticles();
}

// Here rot is used as the surface normal, not as Euler angles, and obj is passed on whatever its
// tag.
void TL_ParticleDecalPool::BulletHit(GameObject* obj, Vec3 pos, Vec3 rot, Color color) {
    if (AtOrigin(pos)) return;
    SetParticleData2(obj, pos, rot, color);
    DisplayParticles();
}

int TL_ParticleDecalPool::SetParticleData(const ParticleCollisionEvent& event, const reziziv::PaintGradient& colorGradient) {
    return Fill(event.intersection, event.normal, colorGradient.Evaluate(Random::Value()), nullptr);
}

int TL_ParticleDecalPool::SetParticleData(const ParticleCollisionEvent& event, const reziziv::PaintGradient& colorGradient,
                                          GameObject* obj) {
    return Fill(event.intersection, event.normal, colorGradient.Evaluate(Random::Value()), obj);
}

int TL_ParticleDecalPool::SetParticleData2(GameObject* obj, Vec3 pos, Vec3 normal, Color color) {
    return Fill(pos, normal, color, obj);
}

int TL_ParticleDecalPool::Fill(Vec3 point, Vec3 normal, Color color, GameObject* obj) {
    EnsureSlots();
    // Wrapping before the index is used also covers a ring that has shrunk. With 100 slots, the
    // hit after slot 99 goes to slot 0.
    if (particleDecalDataIndex >= static_cast<int>(particleData.size())) particleDecalDataIndex = 0;
    const int slot = particleDecalDataIndex;
    TL_ParticleDecalData& d = particleData[static_cast<size_t>(slot)];
    d.position = point;
    const Vec3 facing = glm::length(normal) > 1e-6f ? EulerFromQuat(LookRotation(normal)) : Vec3(0);
    // The x and y angles face the surface; z is a random turn about the normal, so that splats
    // differ.
    d.rotation = Vec3(facing.x, facing.y, static_cast<float>(Random::Range(0, 360)));
    d.size = Random::Range(decalSizeMin, decalSizeMax);
    d.color = color;
    if (obj)
        if (auto* container = obj->GetComponentInParent<TL_ParticleContainer>()) container->GetNewParticle(slot, point, normal);
    ++particleDecalDataIndex;
    return slot;
}

// Writes both arrays, since DisplayParticles copies from particleData and would undo a change made
// to particles alone. An index outside the ring is ignored.
void TL_ParticleDecalPool::MoveParticle(int index, Vec3 pos, Vec3 rot) {
    if (index < 0 || index >= static_cast<int>(particleData.size())) return;
    particleData[static_cast<size_t>(index)].position = pos;
    particleData[static_cast<size_t>(index)].rotation = rot;
    particles[static_cast<size_t>(index)].position = pos;
    particles[static_cast<size_t>(index)].rotation3D = rot;
}

void TL_ParticleDecalPool::DisplayParticles() {
    EnsureSlots();
    for (size_t i = 0; i < particleData.size(); ++i) {
        const TL_ParticleDecalData& d = particleData[i];
        SplatParticle& p = particles[i];
        p.position = d.position;
        p.rotation3D = d.rotation;
        p.startSize = d.size;
        p.startColor = Rgba8{Color::ToByte(d.color.r), Color::ToByte(d.color.g), Color::ToByte(d.color.b), Color::ToByte(d.color.a)};
    }
    if (SplatBatch* batch = decalParticleSystem.get()) batch->SetParticles(particles);
}

void TL_ParticleDecalPool::DumpState(nlohmann::json& out) const {
    out["next"] = particleDecalDataIndex;
    int filled = 0;
    for (const auto& d : particleData) filled += d.size > 0;
    out["filled"] = filled;
}

}  // namespace pombo
