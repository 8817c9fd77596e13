/*
 * Checks the static 3D queries (raycast, sphere cast, overlap) against points, normals and
 * distances worked out by hand. The tests place colliders in the empty scene made by the fixture
 * and query at once, with no simulation step between, so a query has to notice moved, disabled or
 * destroyed objects by itself. A table of rays covers the simple shapes; the other tests cover
 * filtering by layer, trigger and distance, the order of results and picking through a camera. The
 * last test calls the ray functions directly and needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gesture/touch_gesture.h"
#include "engine/physics3d/ray_shapes.h"
#include "engine/render/camera.h"
#include "tests/engine/physics3d/physics3d_test_support.h"

namespace vexa::testing {
namespace {

// ---- exact hits on the simple shapes ----

struct ShapeCase {
    // Becomes the last part of the test's name, so gtest needs it unique within the table and made
    // of letters, digits or underscores.
    const char* name;
    Ray ray;
    bool hits;
    // Point and normal are not read when hits is false, so the miss cases leave them empty.
    Vec3 point;
    Vec3 normal;
};
// gtest finds this by argument-dependent lookup and prints the case name on a failure instead of
// the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// A box of size (2, 1, 1) at (0, 0, 5), a ball of radius 0.5 at (3, 0, 5) and a capsule along y
// (radius 0.5, height 2) at (-3, 0, 5).
class Physics3DShapes : public Physics3DTest, public ::testing::WithParamInterface<ShapeCase> {
public:
    void SetUp() override {
        // The base creates the scene the objects go into, so it has to run before the first one is
        // made.
        Physics3DTest::SetUp();
        Box("Box", Vec3(0, 0, 5), Vec3(2, 1, 1));
        Ball("Ball", Vec3(3, 0, 5));
        GameObject& capsule = At("Capsule", Vec3(-3, 0, 5));
        // Keeps the component's default size; the capsule rays below depend on that being radius
        // 0.5 and height 2 along y.
        capsule.AddComponent<CapsuleCollider>();
    }
};

TEST_P(Physics3DShapes, RayHitsAtTheSurface) {
    const ShapeCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics3D::Raycast(c.ray, 100.f, Physics3D::kAllLayers, hit);
    ASSERT_EQ(found, c.hits);
    if (!c.hits) return;
    ExpectNear(hit.point, c.point, 1e-4f, "point");
    ExpectNear(hit.normal, c.normal, 1e-4f, "normal");
    // Holds because the rays of the table have directions of length 1, so the distance along the
    // ray equals the length from origin to point.
    EXPECT_NEAR(hit.distance, glm::length(c.point - c.ray.origin), 1e-4f);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    // A box, ball or capsule has no triangles to report, and -1 marks that.
    EXPECT_EQ(hit.triangleIndex, -1);
}

// sqrt(0.25 - 0.09) = 0.4, so the off-centre ray enters at z = 5 - 0.4 = 4.6, and the normal there
// is (0, 0.3, -0.4) / 0.5 = (0, 0.6, -0.8).
const float kS = std::sqrt(0.25f - 0.09f);  // the ball's depth 0.3 off its centre line

INSTANTIATE_TEST_SUITE_P(
    Cases, Physics3DShapes,
    ::testing::Values(
        ShapeCase{"BoxFront", Ray(Vec3(0.7f, 0.2f, 0), Vec3s::forward), true, Vec3(0.7f, 0.2f, 4.5f), Vec3(0, 0, -1)},
        ShapeCase{"BoxTop", Ray(Vec3(-0.9f, 10, 5.3f), Vec3s::down), true, Vec3(-0.9f, 0.5f, 5.3f), Vec3(0, 1, 0)},
        ShapeCase{"BoxSide", Ray(Vec3(1.5f, 0.1f, 5.2f), Vec3s::left), true, Vec3(1.f, 0.1f, 5.2f), Vec3(1, 0, 0)},
        ShapeCase{"BoxEdgeMiss", Ray(Vec3(1.01f, 0, 0), Vec3s::forward), false, {}, {}},
        ShapeCase{"BallCentre", Ray(Vec3(3, 0, 0), Vec3s::forward), true, Vec3(3, 0, 4.5f), Vec3(0, 0, -1)},
        ShapeCase{"BallOffCentre", Ray(Vec3(3, 0.3f, 0), Vec3s::forward), true, Vec3(3, 0.3f, 5 - kS),
                  Vec3(0, 0.6f, -kS / 0.5f)},
        ShapeCase{"BallMiss", Ray(Vec3(3, 0.51f, 0), Vec3s::forward), false, {}, {}},
        ShapeCase{"CapsuleBody", Ray(Vec3(-3, 0.4f, 0), Vec3s::forward), true, Vec3(-3, 0.4f, 4.5f), Vec3(0, 0, -1)},
        ShapeCase{"CapsuleTip", Ray(Vec3(-3, 10, 5), Vec3s::down), true, Vec3(-3, 1, 5), Vec3(0, 1, 0)},
        ShapeCase{"CapsuleCap", Ray(Vec3(-3, 0.8f, 0), Vec3s::forward), true, Vec3(-3, 0.8f, 5 - 0.4f), Vec3(0, 0.6f, -0.8f)},
        ShapeCase{"BehindTheOrigin", Ray(Vec3(0, 0, 10), Vec3s::forward), false, {}, {}},
        ShapeCase{"StartingInside", Ray(Vec3(0, 0, 5), Vec3s::forward), false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3DTest, ShapesFollowMovedRotatedAndScaledObjects) {
    GameObject& box = Box("Box", Vec3(0, 0, 5));
    GameObject& ball = Ball("Ball", Vec3(3, 0, 5));
    RaycastHit hit;

    box.transform().SetPosition(Vec3(0, 2, 5));
    // The unit box becomes 4 deep, so its front is 4 / 2 = 2 before the centre at z = 5.
    box.transform().SetLocalScale(Vec3(1, 1, 4));  // front face now at z = 3
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 2), hit));
    EXPECT_NEAR(hit.point.z, 3.f, 1e-4f);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f)) << "nothing is left at the old place";

    // Turned 45 degrees about y, the ray through the centre leaves the 1 x 4 box's narrow side first:
    // 0.5 / cos 45 from the centre.
    box.transform().SetEulerAngles(Vec3(0, 45, 0));
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 2), hit));
    EXPECT_NEAR(hit.point.z, 5.f - 0.5f * std::sqrt(2.f), 1e-4f);
    // The sign is dropped because the side that is hit may face along the box's right axis or
    // against it.
    EXPECT_NEAR(std::fabs(glm::dot(hit.normal, box.transform().right())), 1.f, 1e-4f);

    // A ball under a scaled parent grows with the largest scale.
    GameObject& parent = At("Parent", Vec3(0, 0, 0));
    ball.transform().SetParent(&parent.transform());
    // The ball's centre has y = 0, so scaling y by 3 leaves it in place and changes just the
    // radius: 0.5 * 3 = 1.5.
    parent.transform().SetLocalScale(Vec3(1, 3, 1));
    ASSERT_TRUE(Physics3D::Raycast(Ray(Vec3(3, 10, 5), Vec3s::down), hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_EQ(hit.gameObject, &ball);
}

TEST_F(Physics3DTest, CenterOffsetsTheShapeInLocalSpace) {
    GameObject& go = At("Offset", Vec3(0, 0, 5));
    go.transform().SetLocalScale(Vec3(2, 2, 2));
    auto& box = go.AddComponent<BoxCollider>();
    // The offset is scaled with the object: 1 * 2 = 2 in the world, so the box spans x from 1 to 3
    // and its front is at z = 5 - 1 = 4. Without the offset it would span -1 to 1 and stop the ray
    // at x = 0.5.
    box.SetCenter(Vec3(1, 0, 0));
    RaycastHit hit;
    EXPECT_FALSE(Physics3D::Raycast(Forward(0.5f, 0), hit, 100.f)) << "the box moved right by 2";
    ASSERT_TRUE(Physics3D::Raycast(Forward(2.f, 0), hit));
    EXPECT_NEAR(hit.point.z, 4.f, 1e-4f);
}

TEST_F(Physics3DTest, InactiveAndDisabledCollidersAreOutOfTheWorld) {
    GameObject& near = Box("Near", Vec3(0, 0, 2));
    GameObject& far = Box("Far", Vec3(0, 0, 6));
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));
    EXPECT_EQ(hit.gameObject, &near);

    near.SetActive(false);
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));
    EXPECT_EQ(hit.gameObject, &far);
    EXPECT_FALSE(near.GetComponent<BoxCollider>()->inWorld());

    // Near is still inactive here, so switching off the second collider leaves the ray nothing to
    // hit.
    far.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));

    near.SetActive(true);
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), hit));
    EXPECT_EQ(hit.gameObject, &near);

    DestroyImmediate(&near);
    // Far still exists but is disabled, so a count of 0 shows that colliders outside the world are
    // not counted.
    ASSERT_EQ(Physics3D::Find()->colliderCount(), 0);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit, 100.f));
}

TEST_F(Physics3DTest, LayerMaskAndTriggersFilterHits) {
    GameObject& near = Box("Near", Vec3(0, 0, 2));
    GameObject& far = Box("Far", Vec3(0, 0, 6));
    near.SetLayer(3);
    far.SetLayer(5);
    RaycastHit hit;
    // The mask has one bit per layer number, so this ray passes through the nearer box on layer 3.
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), 100.f, 1 << 5, hit));
    EXPECT_EQ(hit.gameObject, &far);
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), 100.f, (1 << 3) | (1 << 5), hit));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), 100.f, 1 << 4, hit));

    near.GetComponent<BoxCollider>()->SetIsTrigger(true);
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), 100.f, Physics3D::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, &near) << "triggers are hit by default";
    // The argument of the call skips triggers for this query alone; the setting changed below does
    // so for queries that leave the argument out.
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), 100.f, Physics3D::kAllLayers, hit, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject, &far);
    Physics3D::Find()->SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics3D::Raycast(Forward(0, 0), 100.f, Physics3D::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, &far);
}

TEST_F(Physics3DTest, RaycastAllListsEachColliderNearestFirst) {
    // Created in a different order from their distance, so a list in creation order would fail.
    GameObject& a = Box("A", Vec3(0, 0, 8));
    GameObject& b = Ball("B", Vec3(0, 0, 2));
    GameObject& c = MeshObject(PrimitiveType::Quad, "C", Vec3(0, 0, 5));
    Box("Aside", Vec3(4, 0, 5));
    const auto hits = Physics3D::RaycastAll(Forward(0, 0));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &b);
    EXPECT_EQ(hits[1].gameObject, &c);
    EXPECT_EQ(hits[2].gameObject, &a);
    // Rays from Forward start at z = -10: the ball's front is at 2 - 0.5 = 1.5, the flat quad at 5
    // and the box's front at 8 - 0.5 = 7.5, each 10 further from the origin.
    EXPECT_NEAR(hits[0].distance, 11.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 15.f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 17.5f, 1e-4f);
    EXPECT_EQ(Physics3D::RaycastAll(Forward(0, 0), 16.f).size(), 2u) << "the distance limits the list";
}

TEST_F(Physics3DTest, MaxDistanceStopsTheRay) {
    Box("Box", Vec3(0, 0, 5));
    RaycastHit hit;
    // The front face is at z = 4.5, which is 14.5 from the origin, so the two limits lie 0.1 to
    // either side of it.
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), 14.4f, Physics3D::kAllLayers, hit));
    EXPECT_TRUE(Physics3D::Raycast(Forward(0, 0), 14.6f, Physics3D::kAllLayers, hit));
    // A far scene keeps its precision on a ray without a limit.
    Box("Far", Vec3(0, 0, 5000));
    // Neighbouring floats near 5000 are about 0.0005 apart, so the tolerance allows roughly two of
    // them.
    EXPECT_NEAR(Physics3D::RaycastAll(Forward(0, 0)).back().point.z, 4999.5f, 1e-3f);
}

TEST_F(Physics3DTest, ColliderRaycastTestsOnlyItself) {
    GameObject& near = Box("Near", Vec3(0, 0, 2));
    GameObject& far = Ball("Far", Vec3(0, 0, 6));
    RaycastHit hit;
    // The nearer box stands in the way, yet the ball reports its hit because no other collider is
    // asked.
    ASSERT_TRUE(far.GetComponent<SphereCollider>()->Raycast(Forward(0, 0), hit));
    EXPECT_EQ(hit.gameObject, &far);
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-4f);
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    // A disabled collider reports no hit even when it is asked directly.
    EXPECT_FALSE(near.GetComponent<BoxCollider>()->Raycast(Forward(0, 0), hit));
}

TEST_F(Physics3DTest, SphereCastFindsWhatARayWouldSlipPast) {
    Ball("Ball", Vec3(0, 0, 5));
    GameObject& box = Box("Box", Vec3(0, 0, 9), Vec3(3, 3, 1));
    box.SetLayer(2);
    RaycastHit hit;
    const Ray past(Vec3(0.7f, 0, 0), Vec3s::forward);
    // At x = 0.7 the thin ray clears the ball's radius of 0.5 and reaches the box behind it.
    ASSERT_TRUE(Physics3D::Raycast(past, hit));
    EXPECT_EQ(hit.gameObject, &box);
    ASSERT_TRUE(Physics3D::SphereCast(past, 0.3f, 100.f, Physics3D::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ball");
    // Touching where the centres are 0.8 apart: 0.7 to the side, so sqrt(0.64 - 0.49) short of z = 5.
    EXPECT_NEAR(hit.distance, 5.f - std::sqrt(0.15f), 0.01f);
    // The reported point lies on the ball's surface, not at the centre of the moving sphere.
    EXPECT_NEAR(glm::length(hit.point - Vec3(0, 0, 5)), 0.5f, 0.01f);
    // The first touch comes after about 5 - 0.39 = 4.61, beyond the limit of 3.
    EXPECT_FALSE(Physics3D::SphereCast(past, 0.3f, 3.f, Physics3D::kAllLayers, hit)) << "too short";
    ASSERT_TRUE(Physics3D::SphereCast(past, 0.3f, 100.f, 1 << 2, hit));
    EXPECT_EQ(hit.gameObject, &box);
}

TEST_F(Physics3DTest, OverlapSphereListsTouchingColliders) {
    GameObject& a = Box("A", Vec3(0, 0, 0));
    GameObject& b = Ball("B", Vec3(2, 0, 0));
    MeshObject(PrimitiveType::Quad, "Far", Vec3(0, 0, 4));
    // The sphere spans x from 0.4 to 2, so it reaches the box, which ends at 0.5, and the ball,
    // which starts at 1.5. The ball's surface is nearer (0.3 against 0.7) yet comes second, so the
    // list is not sorted by distance.
    auto found = Physics3D::OverlapSphere(Vec3(1.2f, 0, 0), 0.8f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), &a);
    EXPECT_EQ(&found[1]->gameObject(), &b);
    found = Physics3D::OverlapSphere(Vec3(0, 0, 4.3f), 0.2f);
    ASSERT_EQ(found.size(), 0u) << "0.3 from the quad";
    found = Physics3D::OverlapSphere(Vec3(0, 0, 4.3f), 0.31f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Far");
    b.SetLayer(7);
    EXPECT_EQ(Physics3D::OverlapSphere(Vec3(1.2f, 0, 0), 0.8f, 1 << 7).size(), 1u);
    EXPECT_TRUE(Physics3D::OverlapSphere(Vec3(0, 0, 0), 0.1f).size() == 1u) << "inside the box counts";
}

TEST_F(Physics3DTest, TouchGesturesPickThroughTheWorld) {
    GameObject& eye = At("Eye", Vec3(0, 0, 0));
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& box = Box("Box", Vec3(0, 0, 5));
    Box("Blocker", Vec3(3, 0, 2));
    ASSERT_TRUE(TouchGesture::hasRaycast3D());
    TouchGesture& gesture = box.AddComponent<TouchGesture>();
    gesture.camera = Ref<Camera>(&camera);
    gesture.use2D = false;
    // The screen point comes from the camera's own projection, so the test does not depend on a
    // screen size.
    EXPECT_TRUE(gesture.IsOver(Vec2(camera.WorldToScreenPoint(Vec3(0, 0, 5)))));
    EXPECT_FALSE(gesture.IsOver(Vec2(camera.WorldToScreenPoint(Vec3(3, 0, 5))))) << "another object is in front";
    box.transform().SetPosition(Vec3(0, 3, 5));
    // Same screen point as the first check, but the box has moved up and no longer lies under it.
    EXPECT_FALSE(gesture.IsOver(Vec2(camera.WorldToScreenPoint(Vec3(0, 0, 5)))));
}

TEST_F(Physics3DTest, NoWorldFindsNothing) {
    RaycastHit hit;
    // No collider was added, so the scene has no physics world; the static queries must cope with
    // that and report nothing.
    EXPECT_EQ(Physics3D::Find(), nullptr);
    EXPECT_FALSE(Physics3D::Raycast(Forward(0, 0), hit));
    EXPECT_TRUE(Physics3D::RaycastAll(Forward(0, 0)).empty());
    EXPECT_TRUE(Physics3D::OverlapSphere(Vec3(0.f), 1.f).empty());
}

TEST(Physics3DRayShapes, BadInputNeverHits) {
    const Ray ray(Vec3(0, 0, -5), Vec3s::forward);
    EXPECT_FALSE(RaySphere(ray, Vec3(0.f), 0.f, 100.f));
    // NaN fails ordinary comparisons, so a plain test for radius <= 0 would let it through.
    EXPECT_FALSE(RaySphere(ray, Vec3(0.f), std::nanf(""), 100.f));
    // The front face is 4.5 away, just past the limit of 4.
    EXPECT_FALSE(RayBox(ray, Vec3(0.f), QuatIdentity(), Vec3(0.5f), 4.f));
    EXPECT_FALSE(RayCapsule(ray, Vec3(0.f), Vec3(0.f), 0.f, 100.f));
    const auto degenerate = RayCapsule(ray, Vec3(0.f), Vec3(0.f), 0.5f, 100.f);
    ASSERT_TRUE(degenerate) << "a capsule without a segment is a ball";
    // Both ends are the same point, so the hit is that of a ball of radius 0.5 seen from 5 away: 5
    // - 0.5 = 4.5.
    EXPECT_NEAR(degenerate->distance, 4.5f, 1e-5f);
    // Three equal corners span no area, so the triangle has no usable normal.
    EXPECT_FALSE(RayTriangleFront(ray, Vec3(0.f), Vec3(0.f), Vec3(0.f), 100.f));
}

}  // namespace
}  // namespace vexa::testing
