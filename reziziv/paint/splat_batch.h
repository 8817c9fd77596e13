#pragma once
// Draws every splat of a level as one mesh: a quad per slot turned by the slot's rotation, tinted by
// its colour, in as many sub-meshes as there are splat pictures (slot i shows picture i % count).
// The buffers are made once for the pool's size and refilled on every display.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace pombo {

// What one slot hands to the batch: the splat as drawn.
struct SplatParticle {
    vexa::Vec3 position{0, 0, 0};
    vexa::Vec3 rotation3D{0, 0, 0};  // Euler angles in degrees
    float startSize = 0;
    vexa::Rgba8 startColor{0, 0, 0, 0};
};

class SplatBatch : public vexa::Component {
public:
    static constexpr float kLift = 0.01f;  // off the surface, so the splat never sinks into it

    std::vector<vexa::TexturePtr> pictures;

    void Awake() override;
    void SetParticles(const std::vector<SplatParticle>& particles);
    const std::vector<SplatParticle>& particles() const { return particles_; }
    int displays() const { return displays_; }

private:
    void EnsureBuffers(size_t slots);
    vexa::MeshPtr mesh_;
    std::vector<SplatParticle> particles_;
    std::vector<vexa::Vec3> vertices_, normals_;
    std::vector<vexa::Color> colors_;
    int displays_ = 0;
};

}  // namespace pombo
