#pragma once
// Where a world point lands on a mesh shown by an object: the nearest point of its triangles, which
// triangle, the barycentric weights there and the uv.
#include <optional>

#include "engine/core/transform.h"
#include "engine/render/mesh.h"

namespace vexa {

struct SurfacePoint {
    int triangleIndex = -1;  // over Mesh::allTriangles() / 3
    Vec3 point{0, 0, 0};     // world
    Vec3 barycentric{0, 0, 0};
    Vec2 uv{0, 0};
    float distance = 0;      // world, from the asked point
};

class MeshSurface {
public:
    // The nearest point over every triangle (world space, scale included); none when the mesh has no
    // triangles or no uv.
    static std::optional<SurfacePoint> Nearest(const Mesh& mesh, const Transform& transform, Vec3 worldPoint);
    // The uv at a triangle's barycentric weights; none when out of range or without uv.
    static std::optional<Vec2> UvAt(const Mesh& mesh, int triangleIndex, Vec3 barycentric);
};

}  // namespace vexa
