/*
 * Checks the mesh and texture-atlas helpers by measuring their results instead of comparing stored
 * data. Shapes are judged by the signed volume their triangles enclose, which goes wrong if faces
 * are missing or wound inward. Atlas layouts are judged by their rectangles: inside the unit
 * square, clear of each other and, for packed ones, all at one scale. Surface extents are compared
 * with lengths worked out by hand.
 */
#include "tools/model_kit.h"

#include <gtest/gtest.h>

#include "engine/render/primitives.h"

namespace pombo::modelkit {
namespace {

using namespace vexa;

// Sum over faces of the signed volume under each: positive when every face winds outward.
float EnclosedVolume(const Mesh& m) {
    const auto tris = m.allTriangles();
    float volume = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 a = m.vertices()[tris[t]], b = m.vertices()[tris[t + 1]], c = m.vertices()[tris[t + 2]];
        // The signed volume of the tetrahedron between the origin and the face. For (1,0,0),
        // (0,1,0), (0,0,1) the cross product is (1,1,1) and the result 1/6; swapping two corners
        // gives -1/6. Over a closed mesh the parts outside the shape cancel, wherever the origin
        // lies.
        volume += glm::dot(a, glm::cross(b - a, c - a)) / 6.f;
    }
    return volume;
}

TEST(ModelKit, ConeIsClosedAndFacesOut) {
    const MeshPtr cone = Cone(48);
    // With r = 0.5 and h = 1 this is about 0.262. Flat sides enclose slightly less than a round
    // cone, which the tolerance allows for.
    EXPECT_NEAR(EnclosedVolume(*cone), kPi * 0.25f / 3.f, 0.01f);  // pi r^2 h / 3
}

TEST(ModelKit, PosedShapesKeepFacingOutEvenWhenMirrored) {
    struct Case {
        const char* name;
        Mat4 pose;
        float scale;  // the pose's volume factor
    };
    // The stretch has factor 2 * 1 * 0.5 = 1. The mirror's determinant is -1, yet its expected
    // factor is +1: the builder has to turn the winding round, or the volume would come out
    // negative.
    const Case cases[] = {
        {"moved and turned", Pose({1, 2, 3}, {30, 40, 50}), 1.f},
        {"stretched", Pose({0, 0, 0}, {0, 0, 0}, {2, 1, 0.5f}), 1.f},
        {"mirrored", Pose({-1, 0, 0}, {0, 0, 0}, {-1, 1, 1}), 1.f},
    };
    const MeshPtr sphere = Primitives::Sphere(24, 16);
    // Measured on the same mesh rather than taken from the formula for a ball, so the flat facets
    // do not count as an error.
    const float unit = EnclosedVolume(*sphere);
    for (const Case& c : cases) {
        MeshBuilder builder;
        builder.Add(*sphere, c.pose, {});
        const MeshPtr mesh = builder.Build("s");
        // Volume about the origin of a moved shape is still its own volume.
        EXPECT_NEAR(EnclosedVolume(*mesh), unit * c.scale, 0.01f) << c.name;
    }
}

TEST(ModelKit, PartsGetSeparateIslandsOfTheSkin) {
    const auto rects = GridAtlas(7, 0.01f);
    ASSERT_EQ(rects.size(), 7u);
    for (size_t i = 0; i < rects.size(); ++i) {
        const UvRect& a = rects[i];
        EXPECT_TRUE(a.u0 >= 0 && a.v0 >= 0 && a.u1 <= 1 && a.v1 <= 1 && a.u0 < a.u1 && a.v0 < a.v1) << i;
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const UvRect& b = rects[j];
            // Two rectangles are clear of each other when one ends before the other starts on at
            // least one axis; shared edges are allowed.
            const bool apart = a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    MeshBuilder builder;
    // The cube's own texture coordinates have to be squeezed into the third rectangle; the slack
    // below covers rounding.
    builder.Add(*Primitives::Cube(), Pose({0, 0, 0}), rects[2], Color(1, 0, 0));
    const MeshPtr mesh = builder.Build("c");
    for (const Vec2& t : mesh->uv()) {
        EXPECT_GE(t.x, rects[2].u0 - 1e-6f);
        EXPECT_LE(t.x, rects[2].u1 + 1e-6f);
        EXPECT_GE(t.y, rects[2].v0 - 1e-6f);
        EXPECT_LE(t.y, rects[2].v1 + 1e-6f);
    }
    EXPECT_EQ(mesh->colors().at(0).r, 1.f);
}

// A turned profile is closed and faces out: a cone's volume comes out as pi r^2 h / 3.
TEST(ModelKit, LatheOfAConeProfileIsClosedAndFacesOut) {
    // Profile points are radius and height: the middle of the base, its rim, then the tip.
    // Starting and ending at radius 0 leaves no hole on the axis.
    const MeshPtr cone = Lathe({{0, 0}, {0.5f, 0}, {0, 1}}, 64);
    EXPECT_NEAR(EnclosedVolume(*cone), kPi * 0.25f / 3.f, 0.005f);
    ASSERT_TRUE(cone->hasUv());
    ASSERT_TRUE(cone->hasNormals());
    // The base faces down and the side out and up.
    EXPECT_LT(cone->normals()[0].y, -0.99f);
    EXPECT_GT(cone->normals()[2].y, 0.f);
}

struct ExtentCase {
    const char* name;
    Mat4 pose;
    Vec2 expected;  // surface length along u and along v
};
// GoogleTest finds this by argument type and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }

class SurfaceExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(SurfaceExtentTest, MeasuresThePosedShape) {
    const MeshPtr quad = Primitives::Quad();
    const Vec2 got = SurfaceExtent(*quad, GetParam().pose);
    EXPECT_NEAR(got.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(got.y, GetParam().expected.y, 1e-4f);
}

// Moving the quad changes nothing, and a mirrored side still has a positive length. The turned
// case stays {4, 1} because lengths follow the texture's u and v directions, not the world's axes.
INSTANTIATE_TEST_SUITE_P(ModelKit, SurfaceExtentTest,
                         ::testing::Values(ExtentCase{"Unit", Pose({0, 0, 0}), {1, 1}},
                                           ExtentCase{"Stretched", Pose({5, 1, 0}, {0, 0, 0}, {3, 2, 1}), {3, 2}},
                                           ExtentCase{"Turned", Pose({0, 0, 0}, {0, 0, 90}, {4, 1, 1}), {4, 1}},
                                           ExtentCase{"Mirrored", Pose({0, 0, 0}, {0, 0, 0}, {-2, 1, 1}), {2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelKit, SphereExtentIsTwiceAsLongAroundAsFromPoleToPole) {
    const Vec2 e = SurfaceExtent(*Primitives::Sphere(64, 32), Pose({0, 0, 0}));
    // Around: 2 pi r at the equator, pi/4 of it on average over the area; pole to pole: pi r.
    EXPECT_NEAR(e.x, 2.f * kPi * 0.5f * kPi / 4.f, 0.02f);
    // With r = 0.5 the expected values are about 2.467 around and 1.571 from pole to pole.
    EXPECT_NEAR(e.y, kPi * 0.5f, 0.02f);
}

bool Apart(const UvRect& a, const UvRect& b, float gap) {
    return a.u1 + gap <= b.u0 + 1e-6f || b.u1 + gap <= a.u0 + 1e-6f || a.v1 + gap <= b.v0 + 1e-6f || b.v1 + gap <= a.v0 + 1e-6f;
}

TEST(ModelKit, PackedIslandsKeepTheirProportionsAndOneScale) {
    const std::vector<Vec2> sizes = {{2.5f, 1.2f}, {0.2f, 0.2f}, {1, 3}, {0.5f, 0.1f}, {1.1f, 1.1f}, {0.05f, 0.4f}};
    const float padding = 0.01f;
    const auto rects = PackAtlas(sizes, padding);
    ASSERT_EQ(rects.size(), sizes.size());
    // The first island sets the scale; the loop then holds both sides of each island to it, which
    // proves one common scale and kept proportions.
    const float scale = (rects[0].u1 - rects[0].u0) / sizes[0].x;
    EXPECT_GT(scale, 0.f);
    float used = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const UvRect& r = rects[i];
        EXPECT_GE(r.u0, padding - 1e-6f) << i;
        EXPECT_GE(r.v0, padding - 1e-6f) << i;
        EXPECT_LE(r.u1, 1 - padding + 1e-6f) << i;
        EXPECT_LE(r.v1, 1 - padding + 1e-6f) << i;
        EXPECT_NEAR(r.u1 - r.u0, sizes[i].x * scale, 1e-4f) << i;
        EXPECT_NEAR(r.v1 - r.v0, sizes[i].y * scale, 1e-4f) << i;
        used += (r.u1 - r.u0) * (r.v1 - r.v0);
        // Neighbours keep two paddings between them, 0.02 here, while the atlas border needs just
        // one.
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_TRUE(Apart(r, rects[j], 2 * padding - 1e-5f)) << i << " and " << j;
    }
    // Shelves waste some room, but not most of it.
    EXPECT_GT(used, 0.4f);
}

// One bad size empties the whole result: {1, 1} gets no rectangle either when {0, 1} stands beside
// it.
TEST(ModelKit, PackingRefusesSizesThatAreNotPositive) {
    EXPECT_TRUE(PackAtlas({}).empty());
    EXPECT_TRUE(PackAtlas({{1, 1}, {0, 1}}).empty());
    EXPECT_TRUE(PackAtlas({{1, -1}}).empty());
}

}  // namespace
}  // namespace pombo::modelkit
