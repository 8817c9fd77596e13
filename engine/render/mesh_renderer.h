#pragma once
// Draws the mesh of the object's MeshFilter: sub-mesh i with material i (the last material serves
// any sub-meshes beyond), shaded by the scene's lights. Faces turned away from the camera are skipped
// unless their material is double-sided.
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace vexa {

class MeshRenderer : public Renderer {
public:
    // Shared materials: changing one changes every renderer holding it.
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own copy of material `index` (made from the shared one the first time, named
    // "<name> (Instance)"), so edits stay on this renderer. No material yet: a new default one.
    Material& material(int index = 0);
    int materialCount() const { return static_cast<int>(materials_.size()); }

    const MeshPtr& mesh() const;
    Bounds bounds() const override;
    void Submit(DrawList& list) const override;
    void DumpState(nlohmann::json& out) const override;

private:
    const Material& MaterialFor(int subMesh) const;

    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;  // materials_[i] is this renderer's instance
};

}  // namespace vexa
