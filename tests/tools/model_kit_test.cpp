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
        volume += glm::dot(a, glm::cross(b - a, c - a)) / 6.f;
    }
    return volume;
}

TEST(ModelKit, ConeIsClosedAndFacesOut) {
    const MeshPtr cone = Cone(48);
    EXPECT_NEAR(EnclosedVolume(*cone), kPi * 0.25f / 3.f, 0.01f);  // pi r^2 h / 3
}

TEST(ModelKit, PosedShapesKeepFacingOutEvenWhenMirrored) {
    struct Case {
        const char* name;
        Mat4 pose;
        float scale;  // the pose's volume factor
    };
    const Case cases[] = {
        {"moved and turned", Pose({1, 2, 3}, {30, 40, 50}), 1.f},
        {"stretched", Pose({0, 0, 0}, {0, 0, 0}, {2, 1, 0.5f}), 1.f},
        {"mirrored", Pose({-1, 0, 0}, {0, 0, 0}, {-1, 1, 1}), 1.f},
    };
    const MeshPtr sphere = Primitives::Sphere(24, 16);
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
            const bool apart = a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    MeshBuilder builder;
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

}  // namespace
}  // namespace pombo::modelkit
