/*
 * Gathers the static triangles under a surface's object and keeps the surface registered with the
 * Navigation system while it is enabled. Enabling, disabling or changing settings only marks the
 * shared navigation data as out of date; Navigation calls CollectGeometry when it rebuilds.
 * BuildNavMesh forces that rebuild at once.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/navigation.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_filter.h"

namespace vexa {
namespace {

void AddBox(const BoxCollider& box, NavMeshGeometry& out) {
    const Vec3 h = box.size() * 0.5f, c = box.center();
    std::vector<Vec3> corners;
    // The bits of i choose the sign on x, y and z: i = 5 (binary 101) gives +x, -y, +z. The face
    // list below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back(c + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    static const std::vector<int> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    out.Add(corners, faces, box.transform().localToWorldMatrix());
}

void AddMesh(const MeshPtr& mesh, const Transform& t, NavMeshGeometry& out) {
    if (mesh) out.Add(mesh->vertices(), mesh->allTriangles(), t.localToWorldMatrix());
}

void Collect(const GameObject& go, NavMeshGeometry& out) {
    // Returning here also skips the children, so an inactive object or one moved by a Rigidbody
    // takes its whole subtree out of the bake.
    if (!go.activeInHierarchy() || go.GetComponentInParent<Rigidbody>()) return;
    bool solid = false;
    for (const BoxCollider* box : go.GetComponents<BoxCollider>())
        if (box->enabled() && !box->isTrigger()) {
            AddBox(*box, out);
            solid = true;
        }
    for (const MeshCollider* mesh : go.GetComponents<MeshCollider>())
        if (mesh->enabled() && !mesh->isTrigger()) {
            AddMesh(mesh->mesh(), go.transform(), out);
            solid = true;
        }
    // The rendered mesh stands in only when no collider is found at all. An object whose only
    // collider is a trigger therefore adds no triangles.
    if (!solid && !go.GetComponent<Collider>())
        if (const MeshFilter* filter = go.GetComponent<MeshFilter>()) AddMesh(filter->mesh(), go.transform(), out);
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i)->gameObject(), out);
}

}  // namespace

NavMeshSurface::~NavMeshSurface() { Leave(); }

// Reached from disabling, destruction and the destructor; clearing the pointer turns the later
// calls into no-ops.
void NavMeshSurface::Leave() {
    if (navigation_) navigation_->RemoveSurface(*this);
    navigation_ = nullptr;
}

void NavMeshSurface::SetBuildSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    // While unregistered there is nothing to mark, and enabling the surface marks the data dirty
    // anyway.
    if (navigation_) navigation_->MarkDirty();
}

bool NavMeshSurface::BuildNavMesh() {
    if (!navigation_) return false;
    navigation_->MarkDirty();
    return navigation_->EnsureBuilt();
}

void NavMeshSurface::CollectGeometry(NavMeshGeometry& out) const { Collect(gameObject(), out); }

void NavMeshSurface::OnEnable() {
    navigation_ = &Navigation::Install(Engine::current());
    navigation_->AddSurface(*this);
}

void NavMeshSurface::OnDisable() { Leave(); }

void NavMeshSurface::OnDestroy() { Leave(); }

void NavMeshSurface::DumpState(nlohmann::json& out) const {
    out["agentRadius"] = settings_.agentRadius;
    out["agentHeight"] = settings_.agentHeight;
    out["agentClimb"] = settings_.agentClimb;
    out["agentSlope"] = settings_.agentSlope;
}

}  // namespace vexa
