/*
 * Checks 2D colliders from the geometry up: splitting outlines into convex pieces, queries against
 * a small fixed scene, shapes under scale and edits, and how colliders attach to bodies and are
 * released. Expected values come from simple arithmetic on the shapes, and points just inside and
 * just outside an edge pin down where it lies. Tests with bodies advance the world by fixed steps
 * before they look at body counts, contacts or resting positions, whereas several query tests
 * deliberately ask without stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics2d/convex_decomposition.h"
#include "tests/engine/physics2d/physics2d_test_support.h"

namespace vexa::testing {
namespace {

// Walks the circle counter-clockwise from (radius, 0): four corners at radius 1 would give (1, 0),
// (0, 1), (-1, 0), (0, -1), up to rounding. A count of zero gives an empty outline.
std::vector<Vec2> RegularPolygon(int corners, float radius) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back(Vec2(std::cos(a), std::sin(a)) * radius);
    }
    return out;
}

// A U open at the top: two arms 1 wide standing on a base 1 high, the notch between them 2 wide.
const std::vector<Vec2> kCup{{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}};

// Tips and notches alternate in equal turns of pi / tips, beginning with a tip on the +x axis.
// Star(5, 2, 0.8f) has ten points 36 degrees apart, at radius 2 and 0.8 by turns.
std::vector<Vec2> Star(int tips, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < tips * 2; ++i) {
        float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
        out.push_back(Vec2(std::cos(a), std::sin(a)) * (i % 2 ? inner : outer));
    }
    return out;
}

// Turns a counter-clockwise outline into a clockwise one. The vector is taken by value, so kCup
// itself keeps its order.
std::vector<Vec2> Reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// ---- splitting outlines ----

struct SplitCase {
    const char* name;
    std::vector<Vec2> outline;
    // A lower bound, not an exact count, so the splitter stays free in how it cuts.
    size_t minPieces;
};
// GoogleTest finds this overload by the argument's type and uses it to show the case by its name
// in messages.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class Collider2DConvexSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Collider2DConvexSplit, CoversTheOutlineWithSmallConvexPieces) {
    const SplitCase& c = GetParam();
    // The 8 is the most corners a piece may have, which the loop below checks.
    ConvexSplit split = SplitIntoConvex(c.outline, 8);
    EXPECT_FALSE(split.crossed);
    ASSERT_GE(split.pieces.size(), c.minPieces);
    float area = 0;
    for (const auto& piece : split.pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
            // The cross product of two edges leaving the same corner is positive for a left turn.
            // For (0, 0), (1, 0), (1, 1) it is 1 * 1 - 0 * 1 = 1. The small negative limit lets
            // nearly straight corners pass.
            EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), -1e-5f) << "not convex and counter-clockwise";
        }
        area += SignedArea(piece);
    }
    // Pieces wind counter-clockwise and add up to a positive area, while a clockwise outline has a
    // negative one, hence the absolute value. The cup gives 4 for its base and 2 for each arm, 8
    // in both directions, and a lost or doubled piece would change that sum.
    EXPECT_NEAR(area, std::fabs(SignedArea(c.outline)), 1e-3f);
}

// The disc needs at least 3 pieces because of the corner limit: 20 corners make 18 triangles, and
// a piece of 8 corners holds only 6 of them. The cup needs 3 because each of its two inward
// corners calls for a cut.
INSTANTIATE_TEST_SUITE_P(Collider2DConvexSplit, Collider2DConvexSplit,
                         ::testing::Values(SplitCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                                           SplitCase{"CupCounterClockwise", kCup, 3}, SplitCase{"CupClockwise", Reversed(kCup), 3},
                                           SplitCase{"FivePointStar", Star(5, 2, 0.8f), 5},
                                           SplitCase{"TwentyCornerDisc", RegularPolygon(20, 1), 3},
                                           SplitCase{"SquareWithRepeatsAndCollinearPoints",
                                                     {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5f}}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collider2DConvexSplitEdges, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(SplitIntoConvex({}, 8).pieces.empty());
    EXPECT_TRUE(SplitIntoConvex({{0, 0}, {1, 1}}, 8).pieces.empty());
    EXPECT_TRUE(SplitIntoConvex({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).pieces.empty());
    // Ordered comparisons with NaN are false, so a plain test for too small an area could let this
    // outline through.
    EXPECT_TRUE(SplitIntoConvex({{0, 0}, {NAN, 1}, {2, 2}}, 8).pieces.empty());
}

TEST(Collider2DConvexSplitEdges, CrossingOutlineIsReportedNotFatal) {
    ConvexSplit split = SplitIntoConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8);  // a bow tie
    // The two lobes wind in opposite directions and their signed areas cancel to zero. Either
    // outcome is accepted, a report of the crossing or some pieces, as long as the call returns.
    EXPECT_TRUE(split.crossed || !split.pieces.empty());
}

// ---- queries ----

class Collider2DQueries : public Physics2DTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the objects below need its scene.
        Physics2DTest::SetUp();
        StaticBox("Back", Vec2(0, 0), Vec2(3, 3));
        GameObject& front = StaticBox("Front", Vec2(0, 0), Vec2(1, 1));
        // Front shares its centre with Back and differs in depth. The smaller z puts it on top,
        // which the point queries rely on.
        front.transform().SetPosition(Vec3(0, 0, -1));
        front.SetLayer(8);
        GameObject& disc = GameObject::Create("Disc");
        disc.transform().SetPosition(Vec3(5, 0, 0));
        disc.AddComponent<CircleCollider2D>().SetRadius(1);
        GameObject& bar = StaticBox("Bar", Vec2(0, 6), Vec2(4, 0.5f));
        // Turned by 90 degrees, the 4 by 0.5 bar covers x from -0.25 to 0.25 and y from 4 to 8.
        bar.transform().SetEulerAngles(Vec3(0, 0, 90));
    }
    // A miss becomes the text none, so hits and misses can be compared in the same way.
    static std::string NameOf(const Collider2D* c) { return c ? c->gameObject().name() : "none"; }
};

TEST_F(Collider2DQueries, OverlapPointFindsTheTopmostColliderUnderThePoint) {
    struct Probe {
        Vec2 point;
        int mask;
        const char* expected;
    };
    // The mask ~(1 << 8) leaves out layer 8 alone, which hides Front and uncovers Back. The point
    // (5.8, 0.8) is about 1.13 from the disc's centre, just past its radius of 1.
    const Probe probes[] = {
        {{0, 0}, Physics2D::kAllLayers, "Front"},  {{1.2f, 0}, Physics2D::kAllLayers, "Back"},
        {{0, 0}, ~(1 << 8), "Back"},              {{5.9f, 0}, Physics2D::kAllLayers, "Disc"},
        {{5.8f, 0.8f}, Physics2D::kAllLayers, "none"},  // inside the disc's box, outside the disc
        {{0, 7.8f}, Physics2D::kAllLayers, "Bar"},       // the bar stands upright
        {{1.5f, 6}, Physics2D::kAllLayers, "none"},      {{20, 20}, Physics2D::kAllLayers, "none"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(NameOf(physics->OverlapPoint(p.point, p.mask)), p.expected) << p.point.x << "," << p.point.y;
    std::vector<std::string> all;
    for (Collider2D* c : physics->OverlapPointAll(Vec2(0, 0))) all.push_back(NameOf(c));
    EXPECT_EQ(all, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(Collider2DQueries, QueriesSeeObjectsMovedByCode) {
    GameObject* disc = GameObject::Find("Disc");
    disc->transform().SetPosition(Vec3(10, 10, 0));
    // No step runs between the move and this query, so the query itself has to take account of the
    // new transform.
    EXPECT_EQ(NameOf(physics->OverlapPoint(Vec2(10, 10))), "Disc");
    EXPECT_EQ(physics->OverlapPoint(Vec2(5, 0)), nullptr);
    EXPECT_TRUE(disc->GetComponent<CircleCollider2D>()->OverlapPoint(Vec2(10.5f, 10)));
}

TEST_F(Collider2DQueries, RaycastReturnsTheNearestHit) {
    // From the left along y = 0: Back spans x in [-1.5, 1.5], Disc [4, 6].
    RaycastHit2D hit = physics->Raycast(Vec2(-10, 0), Vec2(2, 0), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "Back");
    EXPECT_NEAR(hit.point.x, -1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    // The direction (2, 0) has length 2, yet the results are in world units: 8.5 from x = -10 to
    // the edge at -1.5, as a share of the full length 20. The direction's length must not stretch
    // the ray.
    EXPECT_NEAR(hit.fraction, 8.5f / 20.f, 1e-4f);
    // A length of 8 ends at x = -2, half a unit short of Back.
    EXPECT_FALSE(physics->Raycast(Vec2(-10, 0), Vec2(1, 0), 8));
    hit = physics->Raycast(Vec2(10, 0), Vec2(-1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "Disc");
    EXPECT_NEAR(hit.point.x, 6.f, 1e-3f);
    // Starting inside: hit at the origin.
    hit = physics->Raycast(Vec2(5, 0), Vec2(0, 1), 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "Disc");
    EXPECT_EQ(hit.fraction, 0.f);
    std::vector<std::string> crossed;
    for (const RaycastHit2D& h : physics->RaycastAll(Vec2(-10, 0), Vec2(1, 0), 30)) crossed.push_back(NameOf(h.collider));
    // Ordered by distance along the ray, with entries at 8.5, 9.5 and 14. Front lies inside Back
    // on this line, so it comes second although it is drawn on top.
    EXPECT_EQ(crossed, (std::vector<std::string>{"Back", "Front", "Disc"}));
}

TEST_F(Collider2DQueries, OverlapCircleAndTriggersFilter) {
    // The centre is 1.5 away from the disc's. Radii 1 + 0.6 reach that far, while 1 + 0.4 in the
    // next check fall short.
    EXPECT_EQ(NameOf(physics->OverlapCircle(Vec2(5, 1.5f), 0.6f)), "Disc");
    EXPECT_EQ(physics->OverlapCircle(Vec2(5, 1.5f), 0.4f), nullptr);
    GameObject::Find("Disc")->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    physics->SetQueriesHitTriggers(false);
    EXPECT_EQ(physics->OverlapCircle(Vec2(5, 1.5f), 0.6f), nullptr);
    physics->SetQueriesHitTriggers(true);
    EXPECT_EQ(NameOf(physics->OverlapCircle(Vec2(5, 1.5f), 0.6f)), "Disc");
}

// ---- shapes ----

struct ScaleCase {
    const char* name;
    Vec3 parentScale, ownScale;
    std::vector<Vec2> inside, outside;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// Physics2DTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class Collider2DScale : public Physics2DTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Collider2DScale, ShapesFollowTheLossyScale) {
    const ScaleCase& c = GetParam();
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& box = GameObject::Create("box", &parent.transform());
    box.transform().SetLocalScale(c.ownScale);
    box.AddComponent<BoxCollider2D>().SetSize(Vec2(1, 1));
    GameObject& disc = GameObject::Create("disc", &parent.transform());
    // Set as a world position, so the parent's scale does not shift the disc and the probes below
    // can count from (10, 0).
    disc.transform().SetPosition(Vec3(10, 0, 0));
    disc.transform().SetLocalScale(c.ownScale);
    disc.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    for (Vec2 p : c.inside) EXPECT_TRUE(box.GetComponent<BoxCollider2D>()->OverlapPoint(p)) << p.x << "," << p.y;
    for (Vec2 p : c.outside) EXPECT_FALSE(box.GetComponent<BoxCollider2D>()->OverlapPoint(p)) << p.x << "," << p.y;
    const Vec3 s = box.transform().lossyScale();
    // A circle stays round, with the larger axis scale: reaches that far along both axes.
    const float radius = 0.5f * std::max(std::fabs(s.x), std::fabs(s.y));
    auto& circle = *disc.GetComponent<CircleCollider2D>();
    for (Vec2 dir : {Vec2(1, 0), Vec2(0, -1)}) {
        EXPECT_TRUE(circle.OverlapPoint(Vec2(10, 0) + dir * radius * 0.95f));
        EXPECT_FALSE(circle.OverlapPoint(Vec2(10, 0) + dir * radius * 1.05f));
    }
    Bounds2D b = box.GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.size().x, std::fabs(s.x), 0.03f);
    EXPECT_NEAR(b.size().y, std::fabs(s.y), 0.03f);
}

// The probes straddle the scaled half sizes. WideAndParentHalves makes a box of 3 by 1, so (1.4,
// 0.4) is inside while (1.6, 0) and (0, 0.6) are just out.
INSTANTIATE_TEST_SUITE_P(Collider2DScale, Collider2DScale,
                         ::testing::Values(ScaleCase{"Unscaled", {1, 1, 1}, {1, 1, 1}, {{0.45f, 0.45f}}, {{0.6f, 0}, {0, 0.6f}}},
                                           ScaleCase{"ParentDoubles", {2, 2, 1}, {1, 1, 1}, {{0.9f, 0.9f}}, {{1.1f, 0}}},
                                           ScaleCase{"WideAndParentHalves", {0.5f, 0.5f, 1}, {6, 2, 1}, {{1.4f, 0.4f}}, {{1.6f, 0}, {0, 0.6f}}},
                                           ScaleCase{"MirroredStillCovers", {1, 1, 1}, {-2, 1, 1}, {{-0.9f, 0.4f}, {0.9f, -0.4f}}, {{1.1f, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, ChangedSizeAndOffsetReshapeTheCollider) {
    GameObject& go = StaticBox("box", Vec2(0, 0), Vec2(1, 1));
    auto& box = *go.GetComponent<BoxCollider2D>();
    EXPECT_FALSE(box.OverlapPoint(Vec2(1.5f, 0)));
    box.SetSize(Vec2(4, 1));
    // A width of 4 reaches 2 to each side and now covers x = 1.5. No step comes between an edit
    // and its query here, so the new shape must be in effect at once.
    EXPECT_TRUE(box.OverlapPoint(Vec2(1.5f, 0)));
    box.SetOffset(Vec2(0, 3));
    EXPECT_FALSE(box.OverlapPoint(Vec2(1.5f, 0)));
    EXPECT_TRUE(box.OverlapPoint(Vec2(1.5f, 3)));
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> outline;
    std::vector<Vec2> inside, outside;
    // Counts the convex shapes the outline ends up as. Like minPieces, it is only a lower bound.
    int minShapes;
};
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class Collider2DPolygon : public Physics2DTest, public ::testing::WithParamInterface<PolygonCase> {};

TEST_P(Collider2DPolygon, CoversExactlyItsOutline) {
    const PolygonCase& c = GetParam();
    GameObject& go = GameObject::Create("poly");
    auto& poly = go.AddComponent<PolygonCollider2D>();
    poly.SetPoints(c.outline);
    for (Vec2 p : c.inside) EXPECT_TRUE(poly.OverlapPoint(p)) << p.x << "," << p.y;
    for (Vec2 p : c.outside) EXPECT_FALSE(poly.OverlapPoint(p)) << p.x << "," << p.y;
    EXPECT_GE(poly.shapeCount(), c.minShapes);
}

// Some outside points lie within the convex hull, so a collider that merely used the hull would
// fail. The star's (1.2, 0.9) is 1.5 from the centre, near a notch of radius 0.8 but below the
// hull edge at about 1.62. The cup's lie in its notch.
INSTANTIATE_TEST_SUITE_P(Collider2DPolygon, Collider2DPolygon,
                         ::testing::Values(PolygonCase{"Triangle", {{0, 0}, {2, 0}, {0, 2}}, {{0.5f, 0.5f}}, {{1.2f, 1.2f}}, 1},
                                           PolygonCase{"ConcaveCup", kCup, {{1.5f, 2.5f}, {-1.5f, 2.5f}, {0, 0.5f}}, {{0, 2}, {0, 1.2f}}, 2},
                                           PolygonCase{"Star", Star(5, 2, 0.8f), {{0, 0}, {1.8f, 0}}, {{1.2f, 0.9f}}, 2},
                                           PolygonCase{"TwelveCornerDisc", RegularPolygon(12, 1), {{0.9f, 0}, {0, -0.9f}}, {{0.8f, 0.8f}}, 2},
                                           PolygonCase{"VeryLongOutlineKeepsItsHull", RegularPolygon(400, 1), {{0.95f, 0}, {0, -0.95f}},
                                                       {{1.05f, 0}, {0.75f, 0.75f}}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, BallSettlesInsideAConcaveCup) {
    GameObject& cup = GameObject::Create("cup");
    cup.AddComponent<PolygonCollider2D>().SetPoints(kCup);
    GameObject& ball = Ball("ball", Vec2(0, 5), 0.4f);
    StepSeconds(3, kStep);
    EXPECT_NEAR(Pos(ball).x, 0.f, 0.05f);
    // The floor is at 1 and the radius is 0.4. A hull closing the notch at y = 3 would hold the
    // ball at 3.4 instead.
    EXPECT_NEAR(Pos(ball).y, 1.4f, 0.03f);  // on the notch's floor, not on a hull over the notch
}

TEST_F(Physics2DTest, OutlineWithoutAreaHasNoShapesAndWarns) {
    GameObject& go = GameObject::Create("flat");
    auto& poly = go.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {1, 0}, {2, 0}});
    // The shape count and the warning are checked only after a step, which gives the collider a
    // chance to be built.
    FixedSteps(1);
    EXPECT_EQ(poly.shapeCount(), 0);
    EXPECT_TRUE(Log::Contains("has no area", LogLevel::Warning));
}

// ---- attachment ----

TEST_F(Physics2DTest, ChildColliderJoinsTheParentsBody) {
    Floor();
    GameObject& body = GameObject::Create("body");
    body.transform().SetPosition(Vec3(0, 3, 0));
    auto& rb = body.AddComponent<Rigidbody2D>();
    auto& bodyLog = body.AddComponent<ContactRecorder>();
    GameObject& foot = GameObject::Create("foot", &body.transform());
    // The box's centre is 1 below the body and its half height adds 0.5, so on a floor whose top
    // is at 0 the body comes to rest at 1.5.
    foot.transform().SetLocalPosition(Vec3(1, -1, 0));
    auto& box = foot.AddComponent<BoxCollider2D>();
    auto& footLog = foot.AddComponent<ContactRecorder>();
    // Keeps the body upright, so the child's offset stays straight down and to the side and both
    // positions can be checked directly.
    rb.SetFreezeRotation(true);
    StepSeconds(2, kStep);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(rb.attachedColliderCount(), 1);
    EXPECT_EQ(physics->bodyCount(), 2);  // the floor's and the body's; the child has none of its own
    EXPECT_NEAR(Pos(body).y, 1.5f, 0.02f);  // rests on the child's box
    EXPECT_NEAR(Pos(foot).x, 1.f, 1e-3f);
    EXPECT_EQ(bodyLog.Count("CollisionEnter"), 1);
    // The collision reaches both objects, the one with the rigid body and the one that owns the
    // collider, once each.
    EXPECT_EQ(footLog.Count("CollisionEnter"), 1);
}

TEST_F(Physics2DTest, ReparentedColliderMovesToItsNewBody) {
    // Without gravity, the velocity set below is the only thing that moves the holder.
    physics->SetGravity(Vec2(0, 0));
    GameObject& tube = StaticBox("tube", Vec2(5, 3), Vec2(0.5f, 2));
    GameObject& holder = GameObject::Create("holder");
    holder.transform().SetPosition(Vec3(5, 6, 0));
    auto& rb = holder.AddComponent<Rigidbody2D>();
    FixedSteps(1);
    auto& collider = *tube.GetComponent<BoxCollider2D>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    // This count includes a body for the tube itself, even though a collider with no Rigidbody2D
    // reports no attached body.
    const int bodies = physics->bodyCount();
    tube.transform().SetParent(&holder.transform());
    rb.SetVelocity(Vec2(1, 0));
    FixedSteps(50);
    EXPECT_EQ(collider.attachedRigidbody(), &rb);
    // The tube's own static body has to go when the collider joins the holder's. Left behind, it
    // would still answer the query at (5, 3) below.
    EXPECT_EQ(physics->bodyCount(), bodies - 1);
    EXPECT_NEAR(Pos(tube).x, 6.f, 1e-3f);
    EXPECT_EQ(physics->OverlapPoint(Vec2(6, 3)), &collider);
    EXPECT_EQ(physics->OverlapPoint(Vec2(5, 3)), nullptr);
    tube.transform().SetParent(nullptr);
    FixedSteps(10);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_EQ(physics->bodyCount(), bodies);
    // Once detached, the tube stays where the holder had carried it and gets a static body of its
    // own again.
    EXPECT_NEAR(Pos(tube).x, 6.f, 1e-3f);
}

TEST_F(Physics2DTest, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject& ball = Ball("ball", Vec2(0, 5));
    FixedSteps(5);
    auto& circle = *ball.GetComponent<CircleCollider2D>();
    Destroy(ball.GetComponent<Rigidbody2D>());
    // One step lets the removal take effect before the position is recorded. After that the ball
    // must hold it exactly, where a live body would go on falling.
    FixedSteps(1);
    const Vec2 held = Pos(ball);
    FixedSteps(20);
    EXPECT_EQ(Pos(ball), held);
    EXPECT_EQ(circle.attachedRigidbody(), nullptr);
    EXPECT_EQ(physics->OverlapPoint(held), &circle);
}

// ---- lifetime ----

TEST_F(Physics2DTest, DestroyedComponentsAndUnloadedScenesLeaveNothingBehind) {
    // Taken before the next scene is created, so that it still refers to the one holding the
    // bodies when it is unloaded.
    Scene* scene = engine().activeScene();
    Floor();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 5; ++i) balls.push_back(&Ball("ball", Vec2(static_cast<float>(i) * 2 - 4, 1)));
    StepSeconds(1, kStep);
    EXPECT_EQ(physics->bodyCount(), 6);
    EXPECT_EQ(physics->shapeCount(), 6);
    // The balls stand 2 apart and touch only the floor, which gives one pair each.
    EXPECT_EQ(physics->contactPairCount(), 5u);
    Destroy(balls[0]->GetComponent<CircleCollider2D>());
    Destroy(balls[1]);
    FixedSteps(1);
    // The first ball loses only its collider and keeps its body, while the second goes as a whole.
    // So 6 bodies become 5, 6 shapes become 4 and 5 pairs become 3.
    EXPECT_EQ(physics->bodyCount(), 5);
    EXPECT_EQ(physics->shapeCount(), 4);
    EXPECT_EQ(physics->contactPairCount(), 3u);
    engine().CreateEmptyScene("Next");
    engine().UnloadSceneAsync(scene);
    // The unload is asynchronous, so a step is run before the counts are expected to be zero.
    FixedSteps(1);
    EXPECT_EQ(physics->bodyCount(), 0);
    EXPECT_EQ(physics->shapeCount(), 0);
    EXPECT_EQ(physics->contactPairCount(), 0u);
}

TEST_F(Physics2DTest, EngineGoesDownWithLiveBodiesAndContacts) {
    Floor();
    GameObject& ball = Ball("ball", Vec2(0, 1));
    ball.AddComponent<ContactRecorder>();
    StepSeconds(1, kStep);
    // Stops the test unless a contact is really live, since the teardown below would otherwise not
    // exercise that case.
    ASSERT_EQ(physics->contactPairCount(), 1u);
    // From here on neither ball nor physics may be used, because the engine that held them is
    // gone.
    engine_.reset();  // the sanitizers would report a dangling pointer or a leaked world
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

}  // namespace
}  // namespace vexa::testing
