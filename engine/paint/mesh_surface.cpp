/*
 * Finds the mesh point closest to a world position by testing the triangles one after another,
 * then reads the uv there. Nearest works on vertices moved into world space, keeps the best
 * triangle with its barycentric weights, and passes both to UvAt, which can also be called on its
 * own. Nothing is cached, so a call costs time in proportion to the vertices and triangles.
 */
#include "engine/paint/mesh_surface.h"

#include <limits>

#include "engine/physics3d/triangle_math.h"

namespace vexa {

std::optional<SurfacePoint> MeshSurface::Nearest(const Mesh& mesh, const Transform& transform, Vec3 worldPoint) {
    if (!mesh.hasUv() || mesh.triangleCount() == 0) return std::nullopt;
    const Mat4 toWorld = transform.localToWorldMatrix();
    std::vector<Vec3> world;
    world.reserve(mesh.vertices().size());
    // Measuring in world space keeps distances right under uneven scale, which local space would
    // distort.
    for (const Vec3& v : mesh.vertices()) world.push_back(Vec3(toWorld * Vec4(v, 1.f)));
    const std::vector<int> indices = mesh.allTriangles();
    float best = std::numeric_limits<float>::infinity();
    SurfacePoint out;
    const auto valid = [&](int v) { return v >= 0 && static_cast<size_t>(v) < world.size(); };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Vertices replaced after the triangles may leave indices behind: those triangles are skipped.
        if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) continue;
        const Vec3& a = world[static_cast<size_t>(indices[i])];
        const Vec3& b = world[static_cast<size_t>(indices[i + 1])];
        const Vec3& c = world[static_cast<size_t>(indices[i + 2])];
        const Vec3 p = ClosestPointOnTriangle(worldPoint, a, b, c);
        const Vec3 d = p - worldPoint;
        const float d2 = glm::dot(d, d);
        // Strictly less: on a tie the earlier triangle wins, and a NaN distance never does.
        if (d2 < best) {
            best = d2;
            // Counts skipped triangles too, so the number matches what UvAt walks through.
            out.triangleIndex = static_cast<int>(i / 3);
            out.point = p;
            out.barycentric = Barycentric(p, a, b, c);
        }
    }
    if (out.triangleIndex < 0 || !std::isfinite(best)) return std::nullopt;
    out.distance = std::sqrt(best);
    const auto uv = UvAt(mesh, out.triangleIndex, out.barycentric);
    if (!uv) return std::nullopt;
    out.uv = *uv;
    return out;
}

std::optional<Vec2> MeshSurface::UvAt(const Mesh& mesh, int triangleIndex, Vec3 barycentric) {
    if (!mesh.hasUv() || triangleIndex < 0 || triangleIndex >= mesh.triangleCount()) return std::nullopt;
    // The triangle's place in the concatenated sub-meshes.
    int local = triangleIndex;
    // With sub-meshes of 10 and 6 triangles, index 12 leaves local 2 in the second, whose corners
    // start at list position 6.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.triangles(s);
        const int count = static_cast<int>(list.size() / 3);
        if (local < count) {
            const auto& uv = mesh.uv();
            const size_t i = static_cast<size_t>(local) * 3;
            for (size_t k = 0; k < 3; ++k)
                if (list[i + k] < 0 || static_cast<size_t>(list[i + k]) >= uv.size()) return std::nullopt;
            return InterpolateUv(barycentric, uv[static_cast<size_t>(list[i])], uv[static_cast<size_t>(list[i + 1])],
                                 uv[static_cast<size_t>(list[i + 2])]);
        }
        local -= count;
    }
    return std::nullopt;
}

}  // namespace vexa
