/*
 * Turns world-space triangles into the byte block of a Detour navigation mesh. NavMeshGeometry
 * gathers the triangles and can hash them together with the settings. BakeNavMesh then converts
 * the settings to cells, rasterises the triangles into a height field, filters it, and derives
 * regions, contours, polygons and finally the data. Each stage reads what the one before it
 * produced, so their order is fixed. A failed stage returns at once with `error` set and no data.
 */
#include "engine/navigation/nav_mesh_bake.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace vexa {
namespace {

constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkableFlag = 1;
// Grids larger than this on a side are refused rather than baked for minutes.
constexpr int kMaxGridSide = 4096;

// Recast objects come from Recast's own allocator and must go back through the matching free
// function; the overload is picked by pointer type. This releases them on every early return of
// the bake.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Takes the hash so far and returns it extended, so calls can be chained, and their order affects
// the result.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

}  // namespace

void NavMeshGeometry::Add(const std::vector<Vec3>& localVertices, const std::vector<int>& triangles, const Mat4& toWorld) {
    // Taken before the new vertices go in: with 4 vertices already present, local index 2 becomes
    // 6.
    const int base = static_cast<int>(vertices.size());
    const int count = static_cast<int>(localVertices.size());
    for (const Vec3& v : localVertices) vertices.push_back(Vec3(toWorld * Vec4(v, 1.f)));
    // One or two indices left over at the end do not make a triangle and are ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // One bad index drops the whole triangle, since the bake reads vertices by these indices
        // without checking again.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

uint64_t NavMeshGeometry::Hash(const NavMeshBuildSettings& settings) const {
    uint64_t h = 0xCBF29CE484222325ull;
    // The settings are hashed too, so the same geometry with another agent size gives a different
    // hash.
    h = Mix(h, &settings, sizeof settings);
    h = Mix(h, vertices.data(), vertices.size() * sizeof(Vec3));
    h = Mix(h, indices.data(), indices.size() * sizeof(int));
    return h;
}

NavMeshBakeResult BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    NavMeshBakeResult out;
    if (geometry.empty()) {
        out.error = "no static geometry to bake";
        return out;
    }
    // A single NaN or infinity would spoil the bounds, and with them the grid size.
    for (const Vec3& v : geometry.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            out.error = "geometry with a vertex that is not finite";
            return out;
        }
    // Recast wants a flat float array; a Vec3 is three floats in a row, so the vertex array serves
    // as one without a copy.
    const float* verts = &geometry.vertices[0].x;
    const int nverts = static_cast<int>(geometry.vertices.size());
    const int* tris = geometry.indices.data();
    const int ntris = static_cast<int>(geometry.indices.size() / 3);

    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.f, 89.f);
    // Height and radius round up and climb rounds down, so the cells never promise more than the
    // agent can do. With cells 0.25 high, a height of 1.9 becomes 8 cells and a climb of 0.4
    // becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // An area in world units turned into a number of cells: 2 with a cell size of 0.25 gives 32.
    // The merge size below is a cell count already and does not scale.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Room above the highest triangle for an agent to stand.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the height field is allocated, as its memory grows with width times height.
    if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
        out.error = "geometry of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells is out of range";
        return out;
    }

    // False turns off the context's logging and timers.
    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "out of memory for the height field";
        return out;
    }
    // Walkable by the slope of the face, whichever way it is wound.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    // The y part of a unit normal is the cosine of the face's slope, so a limit of 45 degrees
    // becomes about 0.707 and steeper faces fall below it.
    const float minUp = std::cos(cfg.walkableSlopeAngle * kDeg2Rad);
    for (int i = 0; i < ntris; ++i) {
        const Vec3& a = geometry.vertices[static_cast<size_t>(tris[i * 3])];
        const Vec3& b = geometry.vertices[static_cast<size_t>(tris[i * 3 + 1])];
        const Vec3& c = geometry.vertices[static_cast<size_t>(tris[i * 3 + 2])];
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no normal to divide by and keeps the unwalkable mark.
        if (len > 0.f && std::fabs(n.y) / len >= minUp) areas[static_cast<size_t>(i)] = RC_WALKABLE_AREA;
    }
    // Unwalkable triangles go in as well, so walls and steep faces still take up space and block
    // the way.
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        out.error = "the triangles could not be rasterised";
        return out;
    }
    // This filter can make spans walkable, such as a kerb low enough to climb. The two after it
    // only take walkability away, at ledges and under low ceilings, so they must run later.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Eroding by the agent's radius pulls the surface back from walls and edges, so that the
    // agent's centre may go anywhere on what is left. The distance field is built after that
    // because the regions grow from it.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "the walkable regions could not be built";
        return out;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!contours || !pmesh || !dmesh || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        out.error = "the walkable polygons could not be built";
        return out;
    }
    // The stages above can succeed without leaving a single polygon, for instance when every face
    // is too steep.
    if (pmesh->npolys == 0) {
        out.error = "no walkable surface in the geometry";
        return out;
    }
    // Detour's query filters choose polygons by these flags, and a polygon with flag 0 matches no
    // filter.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size) || !data) {
        out.error = "the navigation data could not be made (too many vertices?)";
        return out;
    }
    // Detour allocated this buffer, so it is copied into the result and then released with dtFree.
    out.data.assign(data, data + size);
    dtFree(data);
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace vexa
