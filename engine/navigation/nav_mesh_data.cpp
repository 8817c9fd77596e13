/*
 * Wraps one Detour tile and a query over it. Load builds both from baked bytes, Nearest turns a
 * world position into a polygon and a point on it, and RouteTo uses Nearest to choose the end
 * polygon before it searches for a path.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace vexa {
namespace {

constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPath = 512;
// A destination found only this far off the surface counts as out of reach.
const Vec3 kNearExtents(1.f, 2.f, 1.f);
const Vec3 kFarExtents(500.f, 500.f, 500.f);

}  // namespace

NavMeshData::NavMeshData() : filter_(std::make_unique<dtQueryFilter>()) {}

// The query holds a pointer to the mesh, so it is freed first.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMeshData> NavMeshData::Load(const std::vector<uint8_t>& data) {
    if (data.empty()) return nullptr;
    std::unique_ptr<NavMeshData> out(new NavMeshData());
    out->mesh_ = dtAllocNavMesh();
    out->query_ = dtAllocNavMeshQuery();
    if (!out->mesh_ || !out->query_) return nullptr;
    // DT_TILE_FREE_DATA lets the mesh release the tile with Detour's own allocator, so the copy
    // must come from dtAlloc and not from the caller's vector.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::memcpy(copy, data.data(), data.size());
    // The mesh owns the copy only once it has taken it as a tile.
    if (dtStatusFailed(out->mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        return nullptr;
    }
    if (dtStatusFailed(out->query_->init(out->mesh_, kMaxQueryNodes))) return nullptr;
    return out;
}

uint64_t NavMeshData::Nearest(Vec3 at, Vec3 extents, Vec3& point) const {
    dtPolyRef ref = 0;
    float nearest[3] = {at.x, at.y, at.z};
    // Detour also reports success when the box holds no polygon, leaving the reference at 0, so
    // both are tested. The output point stays untouched on failure.
    if (dtStatusFailed(query_->findNearestPoly(&at.x, &extents.x, filter_.get(), &ref, nearest)) || !ref) return 0;
    point = Vec3(nearest[0], nearest[1], nearest[2]);
    return ref;
}

bool NavMeshData::RouteTo(uint64_t startPolygon, Vec3 start, Vec3 target, Route& route) const {
    Vec3 end;
    bool onSurface = true;
    dtPolyRef endRef = Nearest(target, kNearExtents, end);
    // With nothing close to the target, the search widens to a box of 500 units each way so the
    // agent can still head towards it; such a route is never marked complete.
    if (!endRef) {
        onSurface = false;
        endRef = Nearest(target, kFarExtents, end);
    }
    if (!endRef || !startPolygon) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status = query_->findPath(static_cast<dtPolyRef>(startPolygon), endRef, &start.x, &end.x, filter_.get(), path,
                                             &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return false;
    route.endPolygon = path[count - 1];
    // A path cut off at kMaxPath polygons ends on another polygon than endRef, so it counts as
    // incomplete too.
    route.complete = onSurface && path[count - 1] == endRef && !(status & DT_PARTIAL_RESULT);
    if (path[count - 1] != endRef) {
        // The last polygon reached: its point nearest the destination.
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(path[count - 1], &target.x, closest, nullptr))) return false;
        end = Vec3(closest[0], closest[1], closest[2]);
    }
    route.end = end;
    return true;
}

}  // namespace vexa
