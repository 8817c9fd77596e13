#pragma once
// The paintable volcano: a cone turned around the y axis (base radius 1 at y = 0, rim at y = 1) with a
// crater sunk into its top. u goes once around; v climbs from 0 at the base to 1 at the rim, and the
// crater floor stays at v = 1 so the lava pool shows there first.
#include "engine/render/mesh.h"

namespace pombo {

struct VolcanProfilePoint {
    float radius;
    float height;
    float v;
};

vexa::MeshPtr MakeVolcanMesh(int segments = 48);

}  // namespace pombo
