/*
 * Builds a Bullet triangle tree from a mesh and answers rays against it. BuildShape copies the
 * mesh into arrays held by the collider, and the tree and later lookups read those copies, so an
 * edit to the mesh shows only after the next build; ShapeOutdated tells when one is due. Two index
 * lists run in parallel: one keeps the mesh's corner order for positions and uv, the other the
 * order Bullet needs to see the outward side. IntersectRay lets Bullet choose the triangle,
 * measures the hit on it again and hands it to CompleteHit for the triangle data.
 */
#include "engine/physics3d/mesh_collider.h"

#include <algorithm>
#include <functional>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/bullet_bridge.h"
#include "engine/physics3d/ray_shapes.h"
#include "engine/physics3d/triangle_math.h"
#include "engine/render/mesh_filter.h"

namespace vexa {
namespace {

// The nearest front-facing triangle Bullet's tree finds along the ray.
struct TriangleRayCallback : public btCollisionWorld::ClosestRayResultCallback {
    TriangleRayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        // The front side follows from the corner order, which is why BuildShape swaps corners for
        // mirrored scales.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet reports a triangle only when it is nearer than the last one, so the value left at
        // the end belongs to the closest hit.
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = -1;
};

}  // namespace

MeshCollider::MeshCollider() = default;

// The shape reads this collider's vertex arrays: it must leave the world before they go.
MeshCollider::~MeshCollider() { LeaveWorld(); }

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
    sharedMesh_ = std::move(mesh);
    MarkShapeChanged();
}

MeshPtr MeshCollider::mesh() const {
    if (sharedMesh_) return sharedMesh_;
    // Looked up on each call, so a mesh newly set on the filter shows at the next ShapeOutdated.
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh() : nullptr;
}

MeshCollider::Fingerprint MeshCollider::FingerprintOf(const Mesh* mesh) {
    Fingerprint f;
    if (!mesh) return f;
    f.mesh = mesh;
    f.version = mesh->version();
    return f;
}

bool MeshCollider::ShapeOutdated() const { return FingerprintOf(mesh().get()) != fingerprint_; }

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vec3 scale) {
    // The old shape (reading the arrays below) has already left the world.
    arrays_.reset();
    const MeshPtr source = mesh();
    // Stored before the early returns below: a mesh that gives no shape is not tried, or warned
    // about, again until it is replaced or edited.
    fingerprint_ = FingerprintOf(source.get());
    built_ = source;
    // Emptied before anything can fail, so triangleCount() is 0 and TriangleCorners returns false
    // whenever no shape results.
    localPositions_.clear();
    scaledPositions_.clear();
    indices_.clear();
    bulletIndices_.clear();
    uv_.clear();
    if (!source || source->triangleCount() == 0) return nullptr;
    // A flattened axis leaves no triangles worth a tree.
    if (scale.x == 0.f || scale.y == 0.f || scale.z == 0.f || !IsFinite(scale)) return nullptr;

    indices_ = source->allTriangles();
    const int vertexCount = source->vertexCount();
    // Bullet would read vertices by these indices without a range check, so one bad index drops
    // the whole shape.
    if (std::any_of(indices_.begin(), indices_.end(), [&](int v) { return v < 0 || v >= vertexCount; })) {
        Log::Warning("physics3d: the mesh of " + gameObject().name() + " has triangles past its vertices; no collider shape");
        indices_.clear();
        return nullptr;
    }
    localPositions_ = source->vertices();
    if (source->hasUv()) uv_ = source->uv();
    // An odd number of negative axes mirrors: (-1, 1, 1) gives -1 and flips the faces, while (-1,
    // -1, 1) gives 1 and is only a half turn.
    mirrored_ = scale.x * scale.y * scale.z < 0.f;
    bulletIndices_ = indices_;
    // Triangle (0, 1, 2) becomes (0, 2, 1). Triangles keep their places, so a triangle number from
    // Bullet fits both lists.
    if (mirrored_)
        for (size_t i = 0; i + 2 < bulletIndices_.size(); i += 3) std::swap(bulletIndices_[i + 1], bulletIndices_[i + 2]);
    scaledPositions_.reserve(localPositions_.size() * 3);
    for (const Vec3& v : localPositions_) {
        // The scale is baked into the vertices, since the object's transform carries only rotation
        // and origin. A new scale therefore needs a new shape.
        const Vec3 s = v * scale;
        scaledPositions_.insert(scaledPositions_.end(), {s.x, s.y, s.z});
    }
    // Bullet keeps these pointers and copies nothing: the vectors must not grow, shrink or go
    // while a shape reads them.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), bulletIndices_.data(), static_cast<int>(3 * sizeof(int)), static_cast<int>(localPositions_.size()),
        scaledPositions_.data(), static_cast<int>(3 * sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

bool MeshCollider::TriangleCorners(int triangleIndex, Vec3 corners[3], Vec2 uv[3]) const {
    if (triangleIndex < 0 || triangleIndex >= triangleCount()) return false;
    for (int k = 0; k < 3; ++k) {
        // Corner 1 of triangle 2 is entry 2 * 3 + 1 = 7 of the index list.
        const int v = indices_[static_cast<size_t>(triangleIndex * 3 + k)];
        corners[k] = localPositions_[static_cast<size_t>(v)];
        uv[k] = uv_.empty() ? Vec2(0.f) : uv_[static_cast<size_t>(v)];
    }
    return true;
}

// Does no range check of its own; callers test the triangle number first. The positions are
// already scaled, so only rotation and origin are applied.
void MeshCollider::WorldCorners(int triangleIndex, Vec3 out[3]) const {
    const Placement& p = placement();
    for (int k = 0; k < 3; ++k) {
        const size_t v = static_cast<size_t>(bulletIndices_[static_cast<size_t>(triangleIndex * 3 + k)]) * 3;
        out[k] = p.origin + p.rotation * Vec3(scaledPositions_[v], scaledPositions_[v + 1], scaledPositions_[v + 2]);
    }
}

bool MeshCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    btCollisionObject* object = collisionObject();
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (!object || !(maxDistance > 0.f)) return false;
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(maxDistance));
    TriangleRayCallback found(from, to);
    btTransform fromT, toT;
    fromT.setIdentity();
    toT.setIdentity();
    fromT.setOrigin(from);
    toT.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(), found);
    if (!found.hasHit() || found.triangle < 0 || found.triangle >= triangleCount()) return false;

    // Bullet's fraction is coarse over long rays: the hit is measured again on its triangle.
    Vec3 corners[3];
    WorldCorners(found.triangle, corners);
    if (const auto exact = RayTriangleFront(ray, corners[0], corners[1], corners[2], maxDistance)) {
        hit.distance = exact->distance;
        hit.normal = exact->normal;
    } else {
        // The exact test can miss by rounding where Bullet hit, say on an edge. Bullet's fraction
        // then serves: 0.25 of a distance of 200 gives 50.
        hit.distance = static_cast<float>(found.m_closestHitFraction) * maxDistance;
        const Vec3 face = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        // A triangle without area has no normal, so the hit faces back along the ray.
        hit.normal = glm::length(face) > 0.f ? glm::normalize(face) : -ray.direction;
    }
    // Must be set before CompleteHit, which works out the weights from this point.
    hit.point = ray.GetPoint(hit.distance);
    CompleteHit(hit, found.triangle);
    return true;
}

// Physics3D::CastSphere calls this too. A triangle of -1 leaves the hit without triangle data.
void MeshCollider::CompleteHit(RaycastHit& hit, int bulletTriangle) const {
    if (bulletTriangle < 0 || bulletTriangle >= triangleCount()) return;
    Vec3 corners[3];
    WorldCorners(bulletTriangle, corners);
    // The point can lie slightly outside the triangle. Weights (-0.1, 0.6, 0.5) are clamped to (0,
    // 0.6, 0.5) and divided by 1.1, so they add up to 1 again.
    Vec3 w = glm::max(Barycentric(hit.point, corners[0], corners[1], corners[2]), Vec3(0.f));
    const float sum = w.x + w.y + w.z;
    w = sum > 0.f ? w / sum : Vec3(1.f, 0.f, 0.f);
    if (mirrored_) std::swap(w.y, w.z);  // back to the mesh's corner order
    hit.triangleIndex = bulletTriangle;
    hit.barycentricCoordinate = w;
    if (!uv_.empty()) {
        const size_t i = static_cast<size_t>(bulletTriangle) * 3;
        hit.textureCoord = InterpolateUv(w, uv_[static_cast<size_t>(indices_[i])], uv_[static_cast<size_t>(indices_[i + 1])],
                                         uv_[static_cast<size_t>(indices_[i + 2])]);
    }
}

void MeshCollider::DumpShape(nlohmann::json& out) const {
    out["mesh"] = built_ ? built_->name() : std::string();
    out["triangles"] = triangleCount();
}

}  // namespace vexa
