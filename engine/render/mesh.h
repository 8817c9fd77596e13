#pragma once
// Triangle meshes on the CPU: positions, normals, uv, vertex colours and one or more index lists
// (sub-meshes, one per material). Outward faces wind clockwise as seen from outside, so a face's
// normal is cross(b - a, c - a) in the left-handed world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/mesh_bounds.h"

namespace vexa {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    static MeshPtr Make(std::string name = {}) { return std::make_shared<Mesh>(std::move(name)); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Setting the vertices also recalculates the bounds.
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals) {
        normals_ = std::move(normals);
        ++version_;
    }
    void SetUv(std::vector<Vec2> uv) {
        uv_ = std::move(uv);
        ++version_;
    }
    void SetColors(std::vector<Color> colors) {
        colors_ = std::move(colors);
        ++version_;
    }
    // Indices outside the vertices, or a count that is not a multiple of three, are refused (logged).
    bool SetTriangles(std::vector<int> triangles, int subMesh = 0);
    void SetSubMeshCount(int count);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Empty for a sub-mesh that does not exist.
    const std::vector<int>& triangles(int subMesh = 0) const;
    // Every sub-mesh's indices, in order.
    std::vector<int> allTriangles() const;
    int triangleCount() const;

    // Normals, uv and colours are used only when there is one per vertex.
    bool hasNormals() const { return !vertices_.empty() && normals_.size() == vertices_.size(); }
    bool hasUv() const { return !vertices_.empty() && uv_.size() == vertices_.size(); }
    bool hasColors() const { return !vertices_.empty() && colors_.size() == vertices_.size(); }

    // Goes up with every change of the mesh's data, so a user can tell an edit from a new buffer
    // that happens to sit where the old one was.
    uint64_t version() const { return version_; }

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Area-weighted average of the faces around each vertex; vertices shared by faces at a hard edge
    // get the average, so hard edges need their own vertices.
    void RecalculateNormals();
    void Clear();

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace vexa
