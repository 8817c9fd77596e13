#pragma once
// Turns world triangles into Detour navigation data with Recast (one tile over the whole geometry).
// Triangles facing up (either winding) no steeper than the slope are walkable; the agent's radius is
// kept off walls and edges. Empty data means no walkable surface was found.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace vexa {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;   // the highest step walked up
    float agentSlope = 45.f;   // degrees
    float cellSize = 0.1667f;  // horizontal voxel size
    float cellHeight = 0.1f;
    float minRegionArea = 2.f;  // square units: smaller islands are dropped
};

struct NavMeshGeometry {
    std::vector<Vec3> vertices;  // world space
    std::vector<int> indices;    // three per triangle
    bool empty() const { return indices.empty(); }
    // Adds a mesh's triangles placed by a local-to-world matrix; bad indices are skipped.
    void Add(const std::vector<Vec3>& localVertices, const std::vector<int>& triangles, const Mat4& toWorld);
    // A stable fingerprint of the triangles and the settings (the on-disk cache's key).
    uint64_t Hash(const NavMeshBuildSettings& settings) const;
};

struct NavMeshBakeResult {
    std::vector<uint8_t> data;  // Detour tile data, empty when nothing is walkable
    int polygons = 0;
    std::string error;  // why there is no data
};

NavMeshBakeResult BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace vexa
