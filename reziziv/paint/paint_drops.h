#pragma once
// Paint drops in flight, followed the way an emitter's particle system throws them: each leaves from
// the emitter inside its cone at one of its start speeds, falls by its gravity and lives its start
// lifetime. Each step of each drop is ray-cast, so a drop that meets a collider is a collision event
// where it meets it (the engine's particles collide only with a floor plane).
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "reziziv/paint/tl_particle_decal_pool.h"

namespace pombo {

class PaintDrops {
public:
    using HitFn = std::function<void(vexa::GameObject& other, const ParticleCollisionEvent& event)>;

    // `count` drops from where the emitter stands, along its emission axis.
    void Emit(const vexa::ParticleSystem& emitter, int count);
    // Moves every drop by `dt`; a drop that meets a collider (not on `ignoredLayers`, triggers left
    // out) is handed to `onHit` (which must not emit) and ends there; drops past their lifetime end too.
    void Move(float dt, float gravity, int ignoredLayers, const HitFn& onHit);
    void Clear() { drops_.clear(); }
    int count() const { return static_cast<int>(drops_.size()); }

private:
    struct Drop {
        vexa::Vec3 position;
        vexa::Vec3 velocity;
        float age = 0;
        float lifetime = 1;
    };
    std::vector<Drop> drops_;
};

}  // namespace pombo
