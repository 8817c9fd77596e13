#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics3d/triangle_math.h"
#include "engine/render/mesh_filter.h"
#include "tests/engine/physics3d/physics3d_test_support.h"

namespace vexa::testing {
namespace {

class MeshColliderTest : public Physics3DTest {};

// The hit point must lie in the reported triangle with the reported weights.
void ExpectConsistentTriangle(const RaycastHit& hit) {
    auto* collider = dynamic_cast<MeshCollider*>(hit.collider);
    ASSERT_NE(collider, nullptr);
    Vec3 corners[3];
    Vec2 uv[3];
    ASSERT_TRUE(collider->TriangleCorners(hit.triangleIndex, corners, uv));
    const Transform& t = collider->transform();
    const Vec3 w = hit.barycentricCoordinate;
    EXPECT_NEAR(w.x + w.y + w.z, 1.f, 1e-5f);
    EXPECT_GE(std::min({w.x, w.y, w.z}), 0.f);
    const Vec3 rebuilt = t.TransformPoint(corners[0]) * w.x + t.TransformPoint(corners[1]) * w.y + t.TransformPoint(corners[2]) * w.z;
    ExpectNear(rebuilt, hit.point, 1e-4f, "weights rebuild the point");
    const Vec2 expectedUv = InterpolateUv(w, uv[0], uv[1], uv[2]);
    EXPECT_NEAR(hit.textureCoord.x, expectedUv.x, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, expectedUv.y, 1e-5f);
}

// The quad spans x, y in [-0.5, 0.5], uv = (x + 0.5, y + 0.5); its first triangle is the upper-left half.
struct QuadCase {
    Vec2 at;
    int triangle;
};

TEST_F(MeshColliderTest, QuadHitGivesTriangleAndTextureCoordinate) {
    GameObject& quad = MeshObject(PrimitiveType::Quad, "Quad", Vec3(0, 0, 5));
    const QuadCase cases[] = {{{-0.3f, 0.2f}, 0}, {{0.3f, -0.2f}, 1}, {{0.45f, 0.4f}, 1}, {{-0.45f, -0.4f}, 0}, {{0.f, 0.49f}, 0}};
    for (const QuadCase& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics3D::Raycast(Forward(c.at.x, c.at.y), hit)) << c.at.x << "," << c.at.y;
        EXPECT_EQ(hit.gameObject, &quad);
        EXPECT_EQ(hit.triangleIndex, c.triangle) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(hit.textureCoord.x, c.at.x + 0.5f, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, c.at.y + 0.5f, 1e-5f);
        ExpectNear(hit.point, Vec3(c.at, 5.f), 1e-5f, "point");
        ExpectNear(hit.normal, Vec3(0, 0, -1), 1e-5f, "normal");
        EXPECT_NEAR(hit.distance, 15.f, 1e-4f);
        ExpectConsistentTriangle(hit);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics3D::Raycast(Forward(0.51f, 0), hit, 100.f)) << "beside the quad";
    EXPECT_FALSE(Physics3D::Raycast(Ray(Vec3(0, 0, 10), Vec3s::back), hit, 100.f)) << "faces are hit from the front only";
}

// On the sphere primitive u goes around (angle from +x towards +z) and v from the bottom pole up.
Vec2 SphereUv(Vec3 local) {
    float angle = std::atan2(local.z, local.x);
    if (angle < 0.f) angle += 2.f * kPi;
    return Vec2(angle / (2.f * kPi), std::acos(Mathf::Clamp(-local.y / 0.5f, -1.f, 1.f)) / kPi);
}

TEST_F(MeshColliderTest, SphereHitTextureCoordinateMatchesItsUvLayout) {
    GameObject& go = GameObject::Create("Sphere");
    go.transform().SetPosition(Vec3(1, 2, 3));
    go.AddComponent<MeshFilter>().SetMesh(Primitives::Sphere(96, 48));
    go.AddComponent<MeshCollider>();
    // Rays towards the centre from around the sphere, avoiding the uv seam (u = 0) and the poles.
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0.3f, 0.5f, 1.f}, {-0.7f, -0.6f, -0.4f}, {0.2f, -0.8f, -0.5f}};
    for (Vec3 d : directions) {
        const Vec3 toward = glm::normalize(d);
        const Ray ray(Vec3(1, 2, 3) - toward * 5.f, toward);
        RaycastHit hit;
        ASSERT_TRUE(Physics3D::Raycast(ray, hit)) << d.x << "," << d.y << "," << d.z;
        const Vec3 local = hit.point - Vec3(1, 2, 3);
        EXPECT_NEAR(glm::length(local), 0.5f, 2e-3f);
        const Vec2 expected = SphereUv(local);
        EXPECT_NEAR(hit.textureCoord.x, expected.x, 2e-3f) << d.x << "," << d.y << "," << d.z;
        EXPECT_NEAR(hit.textureCoord.y, expected.y, 2e-3f) << d.x << "," << d.y << "," << d.z;
        EXPECT_GT(glm::dot(hit.normal, -toward), 0.99f);
        ExpectConsistentTriangle(hit);
    }
}

TEST_F(MeshColliderTest, FollowsScaleRotationAndMirroring) {
    GameObject& quad = MeshObject(PrimitiveType::Quad, "Quad", Vec3(0, 0, 5));
    quad.transform().SetLocalScale(Vec3(4, 2, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Forward(1.5f, -0.5f), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.875f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);
    ExpectConsistentTriangle(hit);

    // Mirrored in x: still seen from the front, with u running the other way.
    quad.transform().SetLocalScale(Vec3(-4, 2, 1));
    ASSERT_TRUE(Physics3D::Raycast(Forward(1.5f, -0.5f), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.125f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);
    ExpectNear(hit.normal, Vec3(0, 0, -1), 1e-5f, "mirrored normal");
    ExpectConsistentTriangle(hit);

    // Turned a quarter about y, seen from where it now faces.
    quad.transform().SetLocalScale(Vec3(1.f));
    quad.transform().SetEulerAngles(Vec3(0, 90, 0));
    const Vec3 facing = quad.transform().rotation() * Vec3s::back;
    ASSERT_NEAR(std::fabs(facing.x), 1.f, 1e-5f);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f)) << "edge on";
    ASSERT_TRUE(Physics3D::Raycast(Ray(Vec3(0, 0.25f, 5) + facing * 5.f, -facing), hit));
    EXPECT_NEAR(hit.point.x, 0.f, 1e-5f);
    ExpectNear(hit.normal, facing, 1e-5f, "turned normal");
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
    EXPECT_FALSE(Physics3D::Raycast(Ray(Vec3(0, 0.25f, 5) - facing * 5.f, facing), hit, 100.f)) << "its back";
}

TEST_F(MeshColliderTest, RebuildsWhenTheMeshChanges) {
    GameObject& go = MeshObject(PrimitiveType::Quad, "Quad", Vec3(0, 0, 5));
    MeshFilter& filter = *go.GetComponent<MeshFilter>();
    auto& collider = *go.GetComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));
    EXPECT_EQ(collider.triangleCount(), 2);

    // Vertices edited in place: the quad moves 2 to the right.
    std::vector<Vec3> moved = filter.mesh()->vertices();
    for (Vec3& v : moved) v.x += 2.f;
    filter.mesh()->SetVertices(moved);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));
    ASSERT_TRUE(Physics3D::Raycast(Forward(2, 0), hit));

    // New uv only.
    filter.mesh()->SetUv(std::vector<Vec2>(4, Vec2(0.3f, 0.6f)));
    ASSERT_TRUE(Physics3D::Raycast(Forward(2, 0), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.3f, 1e-5f);

    // A new mesh on the filter.
    filter.SetMesh(Primitives::Sphere());
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);
    EXPECT_GT(collider.triangleCount(), 2);

    // A shared mesh wins over the filter's; an empty one leaves the world.
    collider.SetSharedMesh(Mesh::Make("Empty"));
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));
    EXPECT_FALSE(collider.inWorld());
    collider.SetSharedMesh(nullptr);
    EXPECT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));
}

TEST_F(MeshColliderTest, NoticesAnEditWhoseBufferLandsWhereTheOldOneWas) {
    GameObject& go = MeshObject(PrimitiveType::Quad, "Quad", Vec3(0, 0, 5));
    MeshFilter& filter = *go.GetComponent<MeshFilter>();
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));

    // The old vertex buffer is freed before the new one of the same size is made, so the allocator
    // is free to hand the same address back: the collider must tell the edit by more than addresses.
    std::vector<Vec3> moved = filter.mesh()->vertices();
    for (Vec3& v : moved) v.x += 2.f;
    const int triangles = filter.mesh()->triangleCount();
    std::vector<int> indices = filter.mesh()->allTriangles();
    filter.mesh()->SetVertices({});
    filter.mesh()->SetVertices(std::vector<Vec3>(moved));
    ASSERT_EQ(filter.mesh()->triangleCount(), triangles);
    ASSERT_EQ(filter.mesh()->allTriangles(), indices);

    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));
    EXPECT_TRUE(Physics3D::Raycast(Forward(2, 0), hit));
}

TEST_F(MeshColliderTest, BrokenMeshesAreRefusedNotFollowed) {
    GameObject& go = MeshObject(PrimitiveType::Quad, "Quad", Vec3(0, 0, 5));
    MeshFilter& filter = *go.GetComponent<MeshFilter>();
    RaycastHit hit;
    // Fewer vertices than the triangles use.
    filter.mesh()->SetVertices({Vec3(0.f), Vec3(1.f, 0.f, 0.f)});
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));
    EXPECT_TRUE(Log::Contains("past its vertices", LogLevel::Warning));
    // No mesh at all.
    filter.SetMesh(nullptr);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));
    // A flattened object.
    filter.SetMesh(Primitives::Quad());
    go.transform().SetLocalScale(Vec3(1, 0, 1));
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));
    go.transform().SetLocalScale(Vec3(1.f));
    EXPECT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));
}

TEST_F(MeshColliderTest, SphereCastOnAMeshReportsItsTriangle) {
    MeshObject(PrimitiveType::Quad, "Quad", Vec3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::SphereCast(Forward(0.2f, 0.1f), 0.25f, 100.f, Physics3D::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 14.75f, 0.01f);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.textureCoord.x, 0.7f, 0.01f);
    EXPECT_NEAR(hit.textureCoord.y, 0.6f, 0.01f);
}

}  // namespace
}  // namespace vexa::testing
