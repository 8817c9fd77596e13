/*
 * Owns the shared navigation data and the Detour crowd that moves agents over it. Changes to
 * surfaces only set a dirty flag; EnsureBuilt later collects all the geometry, takes the tile from
 * the cache or bakes it, and recreates the crowd. Agents are held by plain pointer and count as
 * placed while their crowdIndex_ is not negative. A rebuild takes them out of the old crowd and
 * tries to place them in the new one.
 */
#include "engine/navigation/navigation.h"

#include <algorithm>
#include <filesystem>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace vexa {
namespace {

// How far from the surface an agent may stand and still be put on it.
const Vec3 kPlaceExtents(2.f, 2.f, 2.f);
constexpr float kMinCrowdRadius = 2.f;

}  // namespace

Navigation& Navigation::Install(Engine& engine) {
    if (Navigation* existing = engine.FindService<Navigation>()) return *existing;
    Navigation& system = engine.SetService(std::make_unique<Navigation>(engine));
    engine.AddSystem(&system);
    return system;
}

Navigation* Navigation::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<Navigation>() : nullptr;
}

Navigation::Navigation(Engine& engine) : engine_(engine) {}

std::string Navigation::cacheFolder() const {
    if (!cacheFolder_.empty()) return cacheFolder_;
    return (std::filesystem::path(Application::temporaryCachePath()) / "navmesh").string();
}

// Agents and surfaces may outlive this system, so their back pointers are cleared; otherwise their
// own clean-up would call into a destroyed object.
Navigation::~Navigation() {
    engine_.RemoveSystem(this);
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->navigation_ = nullptr;
    }
    for (NavMeshSurface* s : surfaces_) s->navigation_ = nullptr;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The surface

void Navigation::AddSurface(NavMeshSurface& surface) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) == surfaces_.end()) surfaces_.push_back(&surface);
    dirty_ = true;
}

void Navigation::RemoveSurface(NavMeshSurface& surface) {
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), &surface), surfaces_.end());
    dirty_ = true;
}

bool Navigation::EnsureBuilt() {
    if (dirty_) {
        // Cleared before the rebuild, so a bake that yields nothing is not repeated every frame
        // but waits for the next change.
        dirty_ = false;
        Rebuild();
    }
    return data_ != nullptr;
}

std::vector<uint8_t> Navigation::BakeOrLoad(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    const NavMeshCache cache(cacheFolder());
    const uint64_t key = geometry.Hash(settings);
    std::vector<uint8_t> bytes;
    // The key covers triangles and settings, so changing either misses the old file. Empty
    // geometry skips the lookup and goes on to the bake, which supplies the error text.
    if (!geometry.empty() && cache.Load(key, bytes)) {
        ++cacheHits_;
        return bytes;
    }
    ++bakes_;
    NavMeshBakeResult baked = BakeNavMesh(geometry, settings);
    if (baked.data.empty()) {
        Log::Warning("navigation: " + baked.error + "; agents have no path");
        return {};
    }
    // A failed store costs only a new bake next time; the data in hand is still used.
    if (!cache.Store(key, baked.data)) Log::Warning("navigation: the baked surface could not be cached in " + cache.folder());
    return std::move(baked.data);
}

// The order matters: agents leave the crowd while it still exists, and the crowd goes before data_
// because it points at that mesh.
void Navigation::Rebuild() {
    for (NavMeshAgent* a : agents_) Unplace(*a);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    data_.reset();
    polygons_ = 0;
    if (surfaces_.empty()) return;
    NavMeshGeometry geometry;
    for (NavMeshSurface* s : surfaces_) s->CollectGeometry(geometry);
    // All surfaces share one bake, so the settings of the surface registered first apply to every
    // triangle.
    std::vector<uint8_t> bytes = BakeOrLoad(geometry, surfaces_.front()->buildSettings());
    if (bytes.empty()) return;
    data_ = NavMeshData::Load(bytes);
    if (!data_) {
        Log::Warning("navigation: the baked surface could not be loaded; agents have no path");
        return;
    }
    // The bake makes a single tile, hence index 0. The cast selects the const getTile, as Detour
    // keeps the other overload private.
    if (const dtMeshTile* tile = static_cast<const dtNavMesh&>(data_->mesh()).getTile(0); tile && tile->header) polygons_ = tile->header->polyCount;
    // Detour sizes its crowd search by the largest agent radius given at init. Radii of 0.5 and 3
    // give 3, while 0.5 alone gives the minimum of 2.
    float radius = kMinCrowdRadius;
    for (NavMeshAgent* a : agents_) radius = std::max(radius, a->radius_);
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, radius, &data_->mesh())) {
        Log::Warning("navigation: the crowd could not be set up; agents have no path");
        // data_ stays loaded, so SamplePosition still works and EnsureBuilt still returns true;
        // code that moves agents must test crowd_ itself.
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    for (NavMeshAgent* a : agents_) Place(*a);
}

bool Navigation::SamplePosition(Vec3 at, float maxDistance, Vec3& hit) {
    // Written as a negated comparison so that NaN is refused too.
    if (!EnsureBuilt() || !(maxDistance >= 0.f) || !std::isfinite(maxDistance)) return false;
    Vec3 point;
    // The search box reaches beyond the sphere at its corners. With maxDistance 2, a point offset
    // by (1.5, 0, 1.5) lies inside the box but about 2.12 away, so it is refused.
    if (!data_->Nearest(at, Vec3(maxDistance), point) || glm::distance(point, at) > maxDistance) return false;
    hit = point;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Agents

void Navigation::AddAgent(NavMeshAgent& agent) {
    if (agent.navigation_ == this) return;
    agent.navigation_ = this;
    // The agent is listed before EnsureBuilt because a rebuild there places the listed agents. The
    // Place call that follows then returns early if that worked, and does the job when no rebuild
    // was due.
    agents_.push_back(&agent);
    EnsureBuilt();
    Place(agent);
}

void Navigation::RemoveAgent(NavMeshAgent& agent) {
    if (agent.navigation_ != this) return;
    Unplace(agent);
    agent.navigation_ = nullptr;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void Navigation::Place(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ >= 0) return;
    Transform& t = agent.transform();
    Vec3 standing;
    if (!data_->Nearest(t.position(), kPlaceExtents, standing)) {
        Log::Warning("navigation: " + agent.gameObject().name() + " is not on the navigation surface");
        return;
    }
    dtCrowdAgentParams params{};
    const int index = crowd_->addAgent(&standing.x, &params);
    if (index < 0) {
        Log::Warning("navigation: the crowd is full; " + agent.gameObject().name() + " stays where it is");
        return;
    }
    // The index is set before PushParameters, since the crowd entry was added with zeroed
    // parameters and has to be found to be filled.
    agent.crowdIndex_ = index;
    agent.PushParameters();
    t.SetPosition(standing);
    // Read back rather than copied from standing, because UpdateAgents compares it exactly with
    // what the transform reports.
    agent.syncedPosition_ = t.position();
    // A destination set before the surface existed, or dropped along with the old crowd, is
    // requested again here.
    if (agent.hasDestination_ && !agent.arrived_) agent.Request();
}

void Navigation::Unplace(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

void Navigation::OnAfterUpdate() { UpdateAgents(engine_.time().deltaTime); }

void Navigation::UpdateAgents(float dt) {
    EnsureBuilt();
    // A frame with no elapsed time can still trigger a bake but moves nobody.
    if (!crowd_ || !(dt > 0.f)) return;
    for (NavMeshAgent* a : agents_) {
        // Teleports are looked for before the step, so the crowd starts from the new position
        // instead of its old one.
        if (a->crowdIndex_ < 0 || a->transform().position() == a->syncedPosition_) continue;
        // Moved by code: it continues from there.
        Unplace(*a);
        Place(*a);
    }
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) a->AfterCrowdStep(dt);
}

}  // namespace vexa
