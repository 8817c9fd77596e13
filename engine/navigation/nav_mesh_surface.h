#pragma once
// Marks its object and the active objects under it as static ground for navigation. Box and mesh
// colliders (not triggers) give their shapes; an object without colliders gives its MeshFilter's mesh.
// Objects carrying a Rigidbody (on themselves or a parent) move, so they are left out. The surface is
// baked when it is first needed after it was enabled, changed or asked to rebuild.
#include "engine/core/component.h"
#include "engine/navigation/nav_mesh_bake.h"

namespace vexa {

class Navigation;

class NavMeshSurface : public Component {
public:
    ~NavMeshSurface() override;

    const NavMeshBuildSettings& buildSettings() const { return settings_; }
    // Takes effect at the next bake.
    void SetBuildSettings(const NavMeshBuildSettings& settings);
    // Bakes (or loads from the cache) now; false when no walkable surface came out.
    bool BuildNavMesh();
    // The triangles this surface gives, in world space.
    void CollectGeometry(NavMeshGeometry& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class Navigation;
    void Leave();

    NavMeshBuildSettings settings_;
    Navigation* navigation_ = nullptr;  // set while registered
};

}  // namespace vexa
