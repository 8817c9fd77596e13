/*
 * Checks the lens arithmetic without rendering: where a point on the lens samples the picture, how
 * the vignette darkens it, and the mesh that combines both. Points are measured from the lens
 * centre, and the fit scales the distortion so that radius 1 maps to itself.
 */
#include "engine/vr/vr_lens.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

struct SourceCase {
    const char* name;
    Vec2 lensPoint;
    float radiusRatio;  // |source| / |lensPoint| expected
};

class LensSources : public ::testing::TestWithParam<SourceCase> {};

// With k1 = 0.2 and k2 = 0.1: Distortion(1) = 1.3, so the fit is 1 / 1.3.
TEST_P(LensSources, PointsMoveOutwardByTheRadialTerms) {
    VrLensSettings settings;
    settings.k1 = 0.2f;
    settings.k2 = 0.1f;
    const VrLens lens(settings);
    const Vec2 p = GetParam().lensPoint;
    const Vec2 s = lens.SourceOf(p);
    // Divides by the point's length, so no case may use the centre itself.
    EXPECT_NEAR(glm::length(s) / glm::length(p), GetParam().radiusRatio, 1e-4f);
    // The cross product of two vectors on one line is zero.
    EXPECT_NEAR(p.x * s.y - p.y * s.x, 0.f, 1e-5f) << "stays on its ray from the centre";
}

// HalfWayUp has r² = 0.25, giving (1 + 0.05 + 0.00625) / 1.3 = 0.8125. Corner lies beyond radius 1
// and gives about 1.29, outside the picture.
const SourceCase kSources[] = {
    {"NearTheCentre", {0.01f, 0.f}, 1.f / 1.3f},
    {"HalfWayUp", {0.f, 0.5f}, (1.f + 0.2f * 0.25f + 0.1f * 0.0625f) / 1.3f},
    {"TopEdge", {0.f, 1.f}, 1.f},
    {"Diagonal", {0.6f, -0.8f}, 1.f},
    {"Corner", {0.89f, 1.f}, (1.f + 0.2f * 1.7921f + 0.1f * 1.7921f * 1.7921f) / 1.3f},
};

INSTANTIATE_TEST_SUITE_P(Points, LensSources, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VrLens, WithoutTermsThePictureIsLaidFlat) {
    VrLensSettings settings;
    settings.k1 = 0.f;
    settings.k2 = 0.f;
    settings.gridCells = 2;
    std::vector<PaintVertex> mesh;
    VrLens(settings).AppendMesh({100, 0, 90, 100}, mesh);
    // Two by two cells, each of two triangles with unshared vertices: 24.
    ASSERT_EQ(mesh.size(), 2u * 2u * 6u);
    for (const PaintVertex& v : mesh) {
        EXPECT_NEAR(v.uv.x, (v.position.x - 100.f) / 90.f, 1e-4f);
        EXPECT_NEAR(v.uv.y, 1.f - v.position.y / 100.f, 1e-4f);  // uv v = 0 at the bottom
    }
}

TEST(VrLens, TheVignetteFadesToBlackAtTheLensEdge) {
    const VrLens lens(VrLensSettings{});
    EXPECT_FLOAT_EQ(lens.Vignette({0.f, 0.f}), 1.f);
    EXPECT_FLOAT_EQ(lens.Vignette({0.5f, 0.f}), 1.f);
    EXPECT_GT(lens.Vignette({0.f, 0.9f}), lens.Vignette({0.f, 1.f}));
    // Beyond the edge the value stays at 0 and doesn't turn negative.
    EXPECT_FLOAT_EQ(lens.Vignette({1.2f, 0.f}), 0.f);
}

TEST(VrLens, GridPointsOutsideThePictureAreBlack) {
    std::vector<PaintVertex> mesh;
    VrLens(VrLensSettings{}).AppendMesh({0, 0, 96, 108}, mesh);
    int black = 0, lit = 0;
    for (const PaintVertex& v : mesh) {
        // Texture coordinates stay in range even for black vertices.
        EXPECT_GE(v.uv.x, 0.f);
        EXPECT_LE(v.uv.x, 1.f);
        EXPECT_GE(v.uv.y, 0.f);
        EXPECT_LE(v.uv.y, 1.f);
        (v.color.r == 0 ? black : lit)++;
    }
    // The corners sample beyond the picture; the middle is lit.
    EXPECT_GT(black, 0);
    EXPECT_GT(lit, black);
}

}  // namespace
}  // namespace vexa
