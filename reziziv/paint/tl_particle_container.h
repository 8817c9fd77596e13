#pragma once
// Put on a moving paintable object: the splats that land on it ride on empty anchors under it, and
// are moved out of sight when the object is hidden or destroyed.
#include <vector>

#include "engine/core/game_object.h"

namespace pombo {

class TL_ParticleDecalPool;

// One splat riding on the object.
struct TL_ParticleObjectData {
    vexa::Ref<vexa::Transform> obj;
    vexa::Vec3 position{0, 0, 0};
    vexa::Vec3 rotation{0, 0, 0};
    int particleIndex = 0;
};

class TL_ParticleContainer : public vexa::Component {
public:
    std::vector<TL_ParticleObjectData> particleData;
    vexa::Ref<TL_ParticleDecalPool> particlePool;
    bool hasParticle = false;
    bool isDead = false;

    void GetNewParticle(int index, vexa::Vec3 pos, vexa::Vec3 normal);
    void HideParticles();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    TL_ParticleDecalPool* Pool();
};

}  // namespace pombo
