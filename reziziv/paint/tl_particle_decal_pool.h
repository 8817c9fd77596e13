#pragma once
// The level's splat pool: a fixed ring of slots filled oldest first, drawn by one splat batch. Hits on
// objects that carry a particle container are handed to it, so those splats follow the object.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "reziziv/common/paint_gradient.h"
#include "reziziv/paint/splat_batch.h"

namespace pombo {

// One slot.
struct TL_ParticleDecalData {
    vexa::Vec3 position{0, 0, 0};
    float size = 0;
    vexa::Vec3 rotation{0, 0, 0};  // Euler angles in degrees
    vexa::Color color = vexa::Color::Clear();
};

// Where a paint particle met a surface.
struct ParticleCollisionEvent {
    vexa::Vec3 intersection{0, 0, 0};
    vexa::Vec3 normal{0, 0, 0};
};

class TL_ParticleDecalPool : public vexa::Component {
public:
    static inline vexa::Ref<TL_ParticleDecalPool> instance;
    static constexpr vexa::Vec3 kOutOfSight{0, 1000, 0};

    int maxDecals = 100;
    float decalSizeMin = 0.2f;
    float decalSizeMax = 1.f;
    int particleDecalDataIndex = 0;
    std::vector<TL_ParticleDecalData> particleData;
    std::vector<SplatParticle> particles;
    vexa::Ref<SplatBatch> decalParticleSystem;

    void ParticleHit(const ParticleCollisionEvent& event, const reziziv::PaintGradient& colorGradient, vexa::GameObject* obj,
                     const std::string& tag);
    void BulletHit(vexa::GameObject* obj, vexa::Vec3 pos, vexa::Vec3 rot, vexa::Color color);
    // Fill the next slot; returns the slot used.
    int SetParticleData(const ParticleCollisionEvent& event, const reziziv::PaintGradient& colorGradient);
    int SetParticleData(const ParticleCollisionEvent& event, const reziziv::PaintGradient& colorGradient, vexa::GameObject* obj);
    int SetParticleData2(vexa::GameObject* obj, vexa::Vec3 pos, vexa::Vec3 normal, vexa::Color color);
    void MoveParticle(int index, vexa::Vec3 pos, vexa::Vec3 rot);
    void DisplayParticles();

    void Awake() override;
    void Start() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void EnsureSlots();
    int Fill(vexa::Vec3 point, vexa::Vec3 normal, vexa::Color color, vexa::GameObject* obj);
    static bool AtOrigin(vexa::Vec3 p) { return glm::dot(p, p) < 1e-10f; }
};

}  // namespace pombo
