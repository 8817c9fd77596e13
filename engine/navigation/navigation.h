#pragma once
// The navigation of the running engine: one surface baked from every enabled NavMeshSurface (loaded
// from the on-disk cache when the geometry was baked before) and Detour's crowd moving the enabled
// NavMeshAgents over it after each frame's Update, keeping them apart. A bake without a walkable
// surface logs one line and the agents report no path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_bake.h"

class dtCrowd;

namespace vexa {

class NavMeshAgent;
class NavMeshData;
class NavMeshSurface;

class Navigation : public FrameSystem {
public:
    static constexpr int kMaxAgents = 256;

    // Creates the system as an engine service and puts it in the frame; a second call returns the first.
    static Navigation& Install(Engine& engine);
    // The running engine's system, or null.
    static Navigation* Find();

    explicit Navigation(Engine& engine);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Where baked surfaces are kept; by default "navmesh" in the app's cache folder as it is at the bake.
    std::string cacheFolder() const;
    void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }

    // Bakes or loads the surface now if a NavMeshSurface changed; true when there is one.
    bool EnsureBuilt();
    // Bakes again at the next need, as after a change of the static geometry.
    void MarkDirty() { dirty_ = true; }
    bool hasNavMesh() const { return data_ != nullptr; }
    // The nearest point of the surface within maxDistance of `at`.
    bool SamplePosition(Vec3 at, float maxDistance, Vec3& hit);

    int bakeCount() const { return bakes_; }          // bakes that ran Recast
    int cacheHitCount() const { return cacheHits_; }  // bakes answered from the cache
    int polygonCount() const { return polygons_; }

    void OnAfterUpdate() override;
    // One crowd step by hand (the frame calls it with its delta time).
    void UpdateAgents(float dt);

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    std::vector<uint8_t> BakeOrLoad(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    void Rebuild();
    // Puts the agent into the crowd where it stands (snapped onto the surface).
    void Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    NavMeshData* data() const { return data_.get(); }
    dtCrowd* crowd() const { return crowd_; }

    Engine& engine_;
    std::string cacheFolder_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::unique_ptr<NavMeshData> data_;
    dtCrowd* crowd_ = nullptr;
    bool dirty_ = false;
    int bakes_ = 0, cacheHits_ = 0, polygons_ = 0;
};

}  // namespace vexa
