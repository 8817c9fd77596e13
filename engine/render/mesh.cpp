/*
 * Keeps a mesh's vertex data and index lists consistent and derives bounds and normals from them.
 * Indices are checked against the current vertices, so vertices have to be set before triangles,
 * and both before RecalculateNormals. Edits to the data raise the version.
 */
#include "engine/render/mesh.h"

#include "engine/core/log.h"

namespace vexa {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    ++version_;
    RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh '" + name_ + "': sub-mesh " + std::to_string(subMesh) + " does not exist");
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + name_ + "': " + std::to_string(triangles.size()) + " indices do not make triangles");
        return false;
    }
    // The whole list is checked before anything is stored, so a refused call leaves the mesh and
    // its version as they were.
    const int count = vertexCount();
    for (int index : triangles)
        if (index < 0 || index >= count) {
            Log::Error("Mesh '" + name_ + "': index " + std::to_string(index) + " is outside the " +
                       std::to_string(count) + " vertices");
            return false;
        }
    // Sub-meshes skipped over are created empty: on a new mesh, which has one, setting sub-mesh 2
    // makes three and leaves number 1 without triangles.
    if (subMesh >= subMeshCount()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(triangles);
    ++version_;
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(std::max(1, count));
    ++version_;
}

const std::vector<int>& Mesh::triangles(int subMesh) const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<int> kNone;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[subMesh] : kNone;
}

std::vector<int> Mesh::allTriangles() const {
    std::vector<int> all;
    for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& list : subMeshes_) n += list.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than the origin keeps the box tight for a mesh that lies
    // away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3(0.f));
    for (const auto& list : subMeshes_)
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const int a = list[i], b = list[i + 1], c = list[i + 2];
            // The cross product's length is twice the area: bigger faces weigh more.
            const Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    for (Vec3& n : sums) {
        const float length = glm::length(n);
        // A vertex with no faces, or whose faces cancel out or have no area, has no direction to
        // normalise; it gets up instead of a division by zero.
        n = length > 0.f ? n / length : Vec3s::up;
    }
    normals_ = std::move(sums);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh remains, as in a new mesh. The version goes on counting, so a cleared
    // mesh is not mistaken for an earlier state.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    ++version_;
}

}  // namespace vexa
