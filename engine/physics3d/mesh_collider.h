#pragma once
// The triangles of a mesh as a collider: the given shared mesh, else the mesh of the object's
// MeshFilter (a new mesh set on the filter is followed). Rebuilt when the mesh is edited (its version
// moves on). Rays hit the outward side of faces only; hits carry the triangle, its barycentric
// weights and the interpolated uv.
#include <vector>

#include "engine/physics3d/collider.h"
#include "engine/render/mesh.h"

class btTriangleIndexVertexArray;

namespace vexa {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Null: use the MeshFilter's mesh.
    const MeshPtr& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(MeshPtr mesh);
    // The mesh in use now (the shared one or the filter's); may be null.
    MeshPtr mesh() const;
    // Triangles in the current shape (0 before the first build or without a mesh).
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Corner positions (local) and uv of a triangle of the built shape; false when out of range.
    bool TriangleCorners(int triangleIndex, Vec3 corners[3], Vec2 uv[3]) const;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
    bool ShapeOutdated() const override;
    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void CompleteHit(RaycastHit& hit, int bulletTriangle) const override;
    void DumpShape(nlohmann::json& out) const override;

private:
    // World corners of a built triangle in the order Bullet sees them.
    void WorldCorners(int triangleIndex, Vec3 out[3]) const;
    // What the built shape was made from: another mesh, or any edit of it, changes it.
    struct Fingerprint {
        const Mesh* mesh = nullptr;  // kept alive by built_, so no other mesh can take its address
        uint64_t version = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint FingerprintOf(const Mesh* mesh);

    MeshPtr sharedMesh_;
    MeshPtr built_;  // the mesh the shape was made from
    Fingerprint fingerprint_;
    bool mirrored_ = false;             // a negative scale turns the faces inside out: corners b and c swap
    std::vector<Vec3> localPositions_;  // unscaled, as in the mesh
    std::vector<float> scaledPositions_;  // x, y, z per vertex, scale applied (Bullet reads these)
    std::vector<int> indices_;          // the mesh's order
    std::vector<int> bulletIndices_;    // the order Bullet sees (swapped when mirrored)
    std::vector<Vec2> uv_;              // empty when the mesh has none
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
};

}  // namespace vexa
