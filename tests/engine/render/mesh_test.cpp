/*
 * Checks the mesh container and the primitive shapes built with it. A table of shapes goes through
 * one geometric check of winding, normals, texture coordinates, size and enclosed volume, and
 * smaller tests pin down facing, vertex layout and segment limits. The container tests cover
 * normals derived from the winding, refused index lists, sub meshes, bounds and the version
 * counter. The counter has a table of its own, whose edits each run on a freshly built triangle.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace vexa {
namespace {

struct PrimitiveCase {
    const char* name;
    // A function and not a finished mesh, so the shape is built inside the test, with the segment
    // counts chosen in its row.
    std::function<MeshPtr()> make;
    Vec3 size;
    bool closed;
    float volume;  // enclosed, for closed shapes (tessellation makes curved ones a little smaller)
};

// Round shapes have radius 0.5. The sphere holds 4/3 * pi * 0.125, about 0.524. The capsule is 2
// high, of which the two caps take 1, so it is a cylinder of height 1 (about 0.785) plus one whole
// sphere, about 1.309 together.
const PrimitiveCase kPrimitives[] = {
    {"quad", [] { return Primitives::Quad(); }, {1, 1, 0}, false, 0},
    {"plane", [] { return Primitives::Plane(4); }, {10, 0, 10}, false, 0},
    {"cube", [] { return Primitives::Cube(); }, {1, 1, 1}, true, 1.f},
    {"sphere", [] { return Primitives::Sphere(32, 24); }, {1, 1, 1}, true, 4.f / 3.f * kPi * 0.125f},
    {"cylinder", [] { return Primitives::Cylinder(32); }, {1, 2, 1}, true, kPi * 0.25f * 2.f},
    {"capsule", [] { return Primitives::Capsule(32, 8); }, {1, 2, 1}, true, kPi * 0.25f + 4.f / 3.f * kPi * 0.125f},
    {"disc", [] { return Primitives::Disc(32); }, {1, 1, 0}, false, 0},
};

// Left unnormalised on purpose of use: its length is twice the area of the triangle, so one vector
// serves for both the degenerate check and the direction. Swapping two corners flips it.
Vec3 FaceNormal(const Mesh& m, int a, int b, int c) {
    return glm::cross(m.vertices()[b] - m.vertices()[a], m.vertices()[c] - m.vertices()[a]);
}

TEST(MeshPrimitives, TrianglesNormalsAndUvAreConsistent) {
    for (const PrimitiveCase& c : kPrimitives) {
        const MeshPtr mesh = c.make();
        ASSERT_NE(mesh, nullptr) << c.name;
        const Mesh& m = *mesh;
        ASSERT_TRUE(m.hasNormals()) << c.name;
        ASSERT_TRUE(m.hasUv()) << c.name;
        const auto& tris = m.triangles();
        ASSERT_GT(tris.size(), 0u) << c.name;
        // The loop below reads three indices at a time and uses them to reach vertices and
        // normals, so a wrong count or range has to end the test here.
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        for (int index : tris) ASSERT_TRUE(index >= 0 && index < m.vertexCount()) << c.name;
        for (const Vec2& uv : m.uv()) {
            EXPECT_GE(uv.x, 0.f) << c.name;
            EXPECT_LE(uv.x, 1.f) << c.name;
            EXPECT_GE(uv.y, 0.f) << c.name;
            EXPECT_LE(uv.y, 1.f) << c.name;
        }
        for (const Vec3& n : m.normals()) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f) << c.name;

        // Summed for every shape but compared only for closed ones, since an open surface encloses
        // nothing.
        float volume = 0.f;
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Vec3 face = FaceNormal(m, tris[i], tris[i + 1], tris[i + 2]);
            ASSERT_GT(glm::length(face), 1e-7f) << c.name << ": degenerate triangle " << i / 3;
            // The winding agrees with the normals: the face points the way its vertices do.
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(glm::dot(face, m.normals()[tris[i + k]]), 0.f) << c.name << ": triangle " << i / 3;
            // Signed volume of the tetrahedron to the origin; outward faces sum to the enclosed volume.
            volume += glm::dot(m.vertices()[tris[i]], glm::cross(m.vertices()[tris[i + 1]], m.vertices()[tris[i + 2]])) / 6.f;
        }
        if (c.closed) {
            // Flat facets cut inside the true curve. A cylinder of 32 sides comes out about 0.6%
            // short, well within the 3% allowed.
            EXPECT_NEAR(volume, c.volume, c.volume * 0.03f) << c.name;
        }

        // The size is held far tighter than the volume: with 32 segments around, the round shapes
        // have vertices at both ends of each axis and reach their full width.
        const Vec3 size = m.bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(m.bounds().center), 0.f, 1e-4f) << c.name;
    }
}

TEST(MeshPrimitives, FlatShapesFaceTheirSide) {
    struct Facing {
        MeshPtr mesh;
        Vec3 normal;
    };
    // The dot product of two unit vectors is 1 only when they point the same way, so each normal
    // must match the side listed here.
    const Facing cases[] = {{Primitives::Quad(), Vec3s::back}, {Primitives::Disc(), Vec3s::back}, {Primitives::Plane(), Vec3s::up}};
    for (const Facing& f : cases)
        for (const Vec3& n : f.mesh->normals()) EXPECT_NEAR(glm::dot(n, f.normal), 1.f, 1e-5f) << f.mesh->name();
}

TEST(MeshPrimitives, CubeFacesEachHaveTheWholeUvSquare) {
    const MeshPtr cube = Primitives::Cube();
    // Six faces with four corners of their own make 24 vertices. Sharing the 8 corners of the cube
    // would leave no room for a normal and texture coordinates per face.
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->triangleCount(), 12);
    for (int face = 0; face < 6; ++face) {
        // Starts the wrong way round, low at 1 and high at 0, so that the corners have to pull
        // both to the ends. The index face * 4 + k relies on the corners of a face being stored
        // next to each other.
        Vec2 lo(1.f), hi(0.f);
        for (int k = 0; k < 4; ++k) {
            lo = glm::min(lo, cube->uv()[face * 4 + k]);
            hi = glm::max(hi, cube->uv()[face * 4 + k]);
        }
        EXPECT_EQ(lo, Vec2(0.f)) << "face " << face;
        EXPECT_EQ(hi, Vec2(1.f)) << "face " << face;
    }
}

TEST(MeshPrimitives, SegmentCountsAreKeptInRange) {
    // Too few segments are raised to the smallest count that still gives a body, 3 around and 2
    // from pole to pole. The disc below shows the upper end, where a request for 100000 still
    // gives 256 triangles.
    EXPECT_EQ(Primitives::Sphere(1, 1)->triangleCount(), Primitives::Sphere(3, 2)->triangleCount());
    EXPECT_EQ(Primitives::Disc(100000)->triangleCount(), 256);
}

TEST(MeshTest, RecalculateNormalsFollowsTheWinding) {
    // In both shapes the triangles that share a vertex lie in one plane, so the averaged normals
    // must match the built ones almost exactly. The copy is given no normals, so the ones compared
    // are newly worked out.
    for (const MeshPtr& source : {Primitives::Quad(), Primitives::Cube()}) {
        Mesh copy;
        copy.SetVertices(source->vertices());
        copy.SetTriangles(source->triangles());
        copy.RecalculateNormals();
        ASSERT_TRUE(copy.hasNormals());
        for (int i = 0; i < copy.vertexCount(); ++i)
            EXPECT_NEAR(glm::dot(copy.normals()[i], source->normals()[i]), 1.f, 1e-5f) << source->name() << " vertex " << i;
    }
}

TEST(MeshTest, SmoothNormalsOfASphereArePointingOut) {
    const MeshPtr sphere = Primitives::Sphere(16, 12);
    Mesh copy;
    copy.SetVertices(sphere->vertices());
    copy.SetTriangles(sphere->triangles());
    copy.RecalculateNormals();
    // Seam and pole vertices are not shared, so only interior ones average like the analytic normal.
    int close = 0;
    // Each comparison adds 0 or 1 to the count. A dot product of 0.95 allows an angle of about 18
    // degrees from the outward direction.
    for (int i = 0; i < copy.vertexCount(); ++i) close += glm::dot(copy.normals()[i], glm::normalize(copy.vertices()[i])) > 0.95f;
    EXPECT_GT(close, copy.vertexCount() * 3 / 4);
}

TEST(MeshTest, BadTrianglesAreRefused) {
    Log::Clear();
    // The errors below are provoked, so they are kept off stderr. The setting outlasts the test,
    // and a fatal assertion before the last line would leave it switched off.
    Log::ToStderr(false);
    Mesh mesh("bad");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 2, 1}));
    // With three vertices the valid indices are 0 to 2, so 3 is just outside. The calls after it
    // try a list that is not in threes, a negative index and a negative sub mesh.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, -1));
    EXPECT_TRUE(Log::Contains("outside the 3 vertices", LogLevel::Error));
    // The good list stayed.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1}));
    Log::ToStderr(true);
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 2, 3}, 0));
    // Filling sub mesh 2 brings the count to 3 and leaves sub mesh 1 in between, empty.
    EXPECT_TRUE(mesh.SetTriangles({0, 3, 1}, 2));
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_TRUE(mesh.triangles(1).empty());
    // Asking past the last sub mesh gives an empty list too, not an error.
    EXPECT_TRUE(mesh.triangles(7).empty());
    EXPECT_EQ(mesh.triangleCount(), 2);
    // The lists are joined in the order of their sub meshes, with the empty one adding nothing.
    EXPECT_EQ(mesh.allTriangles(), (std::vector<int>{0, 2, 3, 0, 3, 1}));
}

// Each edit of the mesh's data moves its version on; refused edits and reads leave it.
struct VersionCase {
    const char* name;
    std::function<void(Mesh&)> edit;
    bool changes;
};

// Writing back the same vertices still counts as an edit, as the version does not depend on
// whether the values differ. Recalculating the bounds does not count. The per-vertex lists hold
// three entries to match the triangle the test builds.
const VersionCase kVersionCases[] = {
    {"vertices", [](Mesh& m) { m.SetVertices(m.vertices()); }, true},
    {"normals", [](Mesh& m) { m.SetNormals(std::vector<Vec3>(3, Vec3s::up)); }, true},
    {"uv", [](Mesh& m) { m.SetUv(std::vector<Vec2>(3, Vec2(0.5f))); }, true},
    {"colors", [](Mesh& m) { m.SetColors(std::vector<Color>(3, Color::Red())); }, true},
    {"triangles", [](Mesh& m) { m.SetTriangles({0, 1, 2}); }, true},
    {"sub_mesh_count", [](Mesh& m) { m.SetSubMeshCount(2); }, true},
    {"recalculated_normals", [](Mesh& m) { m.RecalculateNormals(); }, true},
    {"clear", [](Mesh& m) { m.Clear(); }, true},
    {"refused_triangles", [](Mesh& m) { m.SetTriangles({0, 1, 5}); }, false},
    {"bounds_only", [](Mesh& m) { m.RecalculateBounds(); }, false},
    {"reads", [](Mesh& m) { (void)m.allTriangles(); (void)m.triangleCount(); }, false},
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class MeshVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(MeshVersionTest, MovesOnWithEveryEdit) {
    Log::ToStderr(false);
    Mesh mesh("versioned");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 2, 1});
    // Read after the set-up, whose own edits move the version as well. The test asks only for a
    // higher number, not for a step of one, so an edit may raise it more than once.
    const uint64_t before = mesh.version();
    GetParam().edit(mesh);
    if (GetParam().changes) EXPECT_GT(mesh.version(), before);
    else EXPECT_EQ(mesh.version(), before);
    Log::ToStderr(true);
}

INSTANTIATE_TEST_SUITE_P(Edits, MeshVersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, BoundsFollowVerticesAndTransforms) {
    Mesh mesh;
    mesh.SetVertices({{-1, 0, 2}, {3, -2, 2}, {0, 5, -1}});
    // Each axis is taken by itself: the lowest x comes from the first vertex, the lowest y from
    // the second and the lowest z from the third, so the corner itself is no vertex.
    EXPECT_EQ(mesh.bounds().min(), Vec3(-1, -2, -1));
    EXPECT_EQ(mesh.bounds().max(), Vec3(3, 5, 2));
    // The matrix on the right acts first, so the box turns about its own centre and then moves to
    // x = 5. Turned by 45 degrees, its side of 2 spans the diagonal, 2 * sqrt(2) or about 2.83,
    // while the height along the axis of rotation stays 2.
    const Bounds moved = Bounds(Vec3(0.f), Vec3(2.f)).Transformed(glm::translate(Mat4(1.f), Vec3(5, 0, 0)) *
                                                                glm::mat4_cast(AngleAxis(45.f, Vec3s::up)));
    EXPECT_NEAR(moved.center.x, 5.f, 1e-5f);
    EXPECT_NEAR(moved.size().x, 2.f * std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(moved.size().y, 2.f, 1e-5f);
}

}  // namespace
}  // namespace vexa
