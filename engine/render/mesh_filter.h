#pragma once
// Holds the mesh a mesh renderer on the same object shows.
#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace vexa {

class MeshFilter : public Component {
public:
    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

private:
    MeshPtr mesh_;
};

}  // namespace vexa
