#pragma once
// A second paint emitter: Spawn moves it to a point and throws ten drops from there. Its drops paint
// only static paintable surfaces (on the pool of the object named "Decals") and hurt a monster by 5
// per collision event.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "reziziv/common/paint_gradient.h"
#include "reziziv/paint/paint_drops.h"
#include "reziziv/paint/tl_particle_decal_pool.h"

namespace pombo {

class TL_PuntaParticle : public vexa::Component {
public:
    static constexpr int kSpawnCount = 10;
    static constexpr const char* kPoolObject = "Decals";
    static inline vexa::Ref<TL_PuntaParticle> instance;

    vexa::Ref<vexa::ParticleSystem> particles;
    reziziv::PaintGradient particleGradient;
    vexa::Ref<TL_ParticleDecalPool> splatDecalPool;
    std::vector<ParticleCollisionEvent> collisionEvents;
    // Layers the drops pass through (the player, the shots).
    int ignoredLayers = 0;

    void Spawn(vexa::Vec3 pos, vexa::Quat rot);
    void OnParticleCollision(vexa::GameObject& other, const ParticleCollisionEvent& event);
    // Does nothing: the splats are made in OnParticleCollision.
    void EmiteAtLocation(const ParticleCollisionEvent&) {}

    void Awake() override;
    void Start() override;
    void Update() override;

    int liveDrops() const { return drops_.count(); }

private:
    PaintDrops drops_;
};

}  // namespace pombo
