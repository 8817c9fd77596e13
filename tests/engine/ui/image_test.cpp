/*
 * Builds Image objects on a canvas and checks the triangles they emit. For filled images the mesh
 * is scaled into a unit square and reduced to an area and a point lookup, so one table covers
 * several fill methods without naming vertices. For sliced images the UV of each vertex is
 * compared with a second calculation made here from the same border numbers. The remaining tests
 * read back the clamped fill amount, the fitted rectangle, the native size and the dumped state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f; }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y); };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    // A point is outside only when it lies on different sides of two edges. Zero counts as neither
    // side, so points on an edge are inside, and either winding works.
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// The area adds up the triangles one by one, so overlapping triangles count twice and push it
// above the expected share. Covers cannot notice that, since it stops at the first hit.
struct Coverage {
    float area = 0;  // share of the rectangle
    std::vector<std::array<Vec2, 3>> triangles;
    bool Covers(Vec2 p) const {
        for (auto& t : triangles)
            if (InTriangle(p, t[0], t[1], t[2])) return true;
        return false;
    }
};

// The image's triangles mapped into the unit square of its rectangle.
Coverage CoverageOf(const Image& image) {
    UiMesh mesh;
    image.PopulateMesh(mesh, UiMeshContext{});
    Rect r = image.drawingRect();
    Coverage out;
    const auto& v = mesh.vertices();
    // Three vertices in a row form a triangle. Adding 2 to i, rather than taking it from the
    // unsigned size, keeps an empty mesh from wrapping round to a huge count.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        std::array<Vec2, 3> t;
        // With a centred pivot a 200 x 120 rectangle starts at (-100, -60), so a vertex at (-40,
        // 60) becomes (60 / 200, 120 / 120) = (0.3, 1).
        for (int k = 0; k < 3; ++k) t[k] = (v[i + k].position - r.min()) / r.size();
        out.area += TriangleArea(t[0], t[1], t[2]);
        out.triangles.push_back(t);
    }
    return out;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float expectedArea;
    std::vector<Vec2> inside, outside;  // points of the unit square
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

using M = Image::FillMethod;
const FillCase kFillCases[] = {
    {"HorizontalFromLeft", M::Horizontal, Image::Left, true, 0.3f, 0.3f, {{0.1f, 0.5f}, {0.29f, 0.9f}}, {{0.5f, 0.5f}}},
    {"HorizontalFromRight", M::Horizontal, Image::Right, true, 0.3f, 0.3f, {{0.9f, 0.5f}}, {{0.5f, 0.5f}, {0.1f, 0.5f}}},
    {"VerticalFromBottom", M::Vertical, Image::Bottom, true, 0.75f, 0.75f, {{0.5f, 0.7f}}, {{0.5f, 0.8f}}},
    {"VerticalFromTop", M::Vertical, Image::Top, true, 0.25f, 0.25f, {{0.5f, 0.9f}}, {{0.5f, 0.6f}}},
    {"Radial360QuarterClockwise", M::Radial360, Image::Bottom360, true, 0.25f, 0.25f, {{0.25f, 0.25f}},
     {{0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
    {"Radial360QuarterCounterClockwise", M::Radial360, Image::Bottom360, false, 0.25f, 0.25f, {{0.75f, 0.25f}},
     {{0.25f, 0.25f}, {0.75f, 0.75f}}},
    {"Radial360EighthToTheCorner", M::Radial360, Image::Bottom360, true, 0.125f, 0.125f, {{0.3f, 0.1f}}, {{0.1f, 0.3f}, {0.7f, 0.1f}}},
    {"Radial360HalfFromTop", M::Radial360, Image::Top360, true, 0.5f, 0.5f, {{0.75f, 0.5f}, {0.9f, 0.9f}}, {{0.25f, 0.5f}}},
    {"Radial360ThreeQuartersFromLeft", M::Radial360, Image::Left360, true, 0.75f, 0.75f, {{0.25f, 0.75f}, {0.75f, 0.25f}}, {{0.25f, 0.25f}}},
    {"Radial180HalfFromBottom", M::Radial180, Image::Bottom180, true, 0.5f, 0.5f, {{0.25f, 0.5f}}, {{0.75f, 0.5f}}},
    {"Radial90HalfFromBottomLeft", M::Radial90, Image::BottomLeft, true, 0.5f, 0.5f, {{0.2f, 0.8f}}, {{0.8f, 0.2f}}},
    {"RadialFull", M::Radial360, Image::Right360, true, 1.f, 1.f, {{0.05f, 0.05f}, {0.95f, 0.95f}}, {}},
    {"Empty", M::Radial360, Image::Bottom360, true, 0.f, 0.f, {}, {{0.5f, 0.5f}}},
};

class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPart) {
    const FillCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    // The rectangle is not square, so an eighth of a turn reaches the corner only if the sweep is
    // measured in the unit square. At a true 45 degrees it would meet the bottom at x 40 of 200
    // and cover just 0.075.
    Image& img = MakeImage("Fill", canvas, {0, 0}, {200, 120});
    img.type = Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.SetFillAmount(c.amount);

    Coverage cov = CoverageOf(img);
    // The area fixes how much is filled and the points fix which part: a fill of 0.3 from the
    // wrong side passes this check and fails the next ones.
    EXPECT_NEAR(cov.area, c.expectedArea, 1e-4f);
    for (Vec2 p : c.inside) EXPECT_TRUE(cov.Covers(p)) << "(" << p.x << ", " << p.y << ") should be filled";
    for (Vec2 p : c.outside) EXPECT_FALSE(cov.Covers(p)) << "(" << p.x << ", " << p.y << ") should be empty";
}

INSTANTIATE_TEST_SUITE_P(Image, ImageFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ImageTest : public UiTest {};

TEST_F(ImageTest, FillAmountStaysBetweenZeroAndOne) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Fill", canvas, {0, 0}, {100, 100});
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.fillAmount(), 1.f);
    img.SetFillAmount(-0.2f);
    EXPECT_EQ(img.fillAmount(), 0.f);
}

TEST_F(ImageTest, FillUvFollowsTheSpritePart) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Fill", canvas, {0, 0}, {100, 100});
    auto sprite = Sprite::FromTexture(Texture::Make(64, 32, Rgba8{255, 0, 0, 255}, "sheet"));
    sprite->x = 32;
    sprite->width = 32;  // the right half of the sheet
    img.sprite = sprite;
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Horizontal;
    img.SetFillAmount(0.5f);
    UiMesh mesh;
    EXPECT_EQ(img.PopulateMesh(mesh, {}), sprite->texture);
    float maxU = 0, minU = 1;
    for (auto& v : mesh.vertices()) {
        maxU = std::max(maxU, v.uv.x);
        minU = std::min(minU, v.uv.x);
    }
    // The sprite spans u 32 / 64 to 64 / 64, and half of its 32 texels are drawn, so the right
    // side ends at (32 + 16) / 64 = 0.75.
    EXPECT_NEAR(minU, 0.5f, 1e-5f);
    EXPECT_NEAR(maxU, 0.75f, 1e-5f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteByThePivot) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Pic", canvas, {0, 0}, {200, 100});
    img.sprite = Sprite::FromTexture(Texture::Make(50, 50, Rgba8{0, 0, 0, 255}));
    img.preserveAspect = true;
    // 50 x 50 grows by the smaller of 200 / 50 and 100 / 50, giving 100 x 100. The pivot then
    // places the result: x starts at -0.5 * 100 = -50, and at 0 once the pivot moves to the left
    // edge.
    Rect r = img.drawingRect();
    EXPECT_EQ(r, Rect(-50, -50, 100, 100));
    Rt(img).SetPivot({0, 0.5f});
    EXPECT_EQ(img.drawingRect(), Rect(0, -50, 100, 100));
}

TEST_F(ImageTest, NativeSizeFollowsPixelsPerUnit) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Pic", canvas, {0, 0}, {10, 10});
    img.sprite = Sprite::FromTexture(Texture::Make(40, 20), "pic", 200.f);
    // 40 x 20 texels at 200 per unit come out at 100 / 200 of their size, the same factor that
    // thins the borders of a dense sliced sprite.
    img.SetNativeSize();
    EXPECT_EQ(Rt(img).sizeDelta(), Vec2(20, 10));
}

TEST_F(ImageTest, DumpShowsSpriteAndFill) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Pic", canvas, {0, 0}, {10, 10}, Color(1, 0.5f, 0, 1));
    img.sprite = HalfOpaqueSprite();
    img.type = Image::Type::Filled;
    img.SetFillAmount(0.4f);
    nlohmann::json out;
    img.DumpState(out);
    EXPECT_EQ(out["sprite"], "half");
    EXPECT_FLOAT_EQ(out["fillAmount"].get<float>(), 0.4f);
    EXPECT_EQ(out["color"], nlohmann::json::array({1.f, 0.5f, 0.f, 1.f}));
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

// A 30 x 30 sprite whose border is kept at its own size in a sliced image.
struct SliceCase {
    const char* name;
    Vec2 size;             // the image's rectangle
    Vec4 border;           // sprite pixels: left, bottom, right, top
    float pixelsPerUnit;
    // The border times 100 / pixelsPerUnit, so 10 at 200 gives 5. If two opposite edges exceed the
    // side they shrink together: 10 + 10 in a width of 12 become 6 + 6, while the height of 60
    // keeps its 10 + 10.
    Vec4 expectedEdges;    // screen pixels kept at the left, bottom, right and top
    // Columns times rows that have a size: 3 x 3 with all borders, 3 x 2 without a top one, 2 x 3
    // when the side edges leave no middle.
    size_t expectedQuads;
};

void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class SlicedImageTest : public testing::UiTest, public ::testing::WithParamInterface<SliceCase> {};

// Where a point of the rectangle samples the sprite, one axis: the edges map to the border's texels,
// the middle stretches over the rest. `near` says which slice the point's triangle lies in (a point
// on the line between two slices belongs to both).
float ExpectedUv(float t, float near, float size, float edgeLow, float edgeHigh, float borderLow, float borderHigh,
                 float spriteSize) {
    // A zero edge is never divided by: near lies inside the rectangle, so it is neither below 0
    // nor above size. When the edges use up the whole side, middle is 0, but near then falls in
    // one of them and the last line is not reached.
    if (near < edgeLow) return t / edgeLow * borderLow / spriteSize;
    if (near > size - edgeHigh) return 1.f - (size - t) / edgeHigh * borderHigh / spriteSize;
    const float middle = size - edgeLow - edgeHigh;
    return (borderLow + (t - edgeLow) / middle * (spriteSize - borderLow - borderHigh)) / spriteSize;
}

TEST_P(SlicedImageTest, KeepsTheBorderAndStretchesTheMiddle) {
    const SliceCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Panel", canvas, {0, 0}, c.size);
    auto sprite = Sprite::FromTexture(Texture::Make(30, 30, Rgba8{255, 255, 255, 255}, "panel"), "panel", c.pixelsPerUnit);
    sprite->border = c.border;
    img.sprite = sprite;
    img.type = Image::Type::Sliced;
    UiMesh mesh;
    img.PopulateMesh(mesh, {});
    ASSERT_EQ(mesh.vertices().size(), c.expectedQuads * 6);
    const Rect r = img.drawingRect();
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.vertices().size(); i += 3) {
        const auto& v = mesh.vertices();
        area += std::fabs((v[i + 1].position.x - v[i].position.x) * (v[i + 2].position.y - v[i].position.y) -
                          (v[i + 2].position.x - v[i].position.x) * (v[i + 1].position.y - v[i].position.y)) * 0.5f;
    }
    // 300 x 60 gives 18000, where neighbouring floats are about 0.002 apart, so the tolerance is
    // wider than for the UVs.
    EXPECT_NEAR(area, r.width * r.height, 1e-2f) << "the slices cover the rectangle once";
    const auto& v = mesh.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        // The centre tells the slice where a corner cannot. In the 12 wide case x 6 ends the left
        // slice at u 10 / 30 and starts the right one at 20 / 30.
        const Vec2 centre = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.f - r.min();
        for (size_t k = i; k < i + 3; ++k) {
            const Vec2 t = v[k].position - r.min();
            EXPECT_NEAR(v[k].uv.x,
                        ExpectedUv(t.x, centre.x, r.width, c.expectedEdges.x, c.expectedEdges.z, c.border.x, c.border.z, 30.f),
                        1e-4f)
                << "at x " << t.x;
            EXPECT_NEAR(v[k].uv.y,
                        ExpectedUv(t.y, centre.y, r.height, c.expectedEdges.y, c.expectedEdges.w, c.border.y, c.border.w, 30.f),
                        1e-4f)
                << "at y " << t.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slices, SlicedImageTest,
    ::testing::Values(SliceCase{"WideBar", {300, 60}, {10, 10, 10, 10}, 100.f, {10, 10, 10, 10}, 9},
                      SliceCase{"UnevenBorders", {200, 100}, {4, 8, 12, 0}, 100.f, {4, 8, 12, 0}, 6},
                      SliceCase{"DenseSpriteHasThinnerEdges", {300, 60}, {10, 10, 10, 10}, 200.f, {5, 5, 5, 5}, 9},
                      SliceCase{"TooNarrowShrinksBothEdgesAlike", {12, 60}, {10, 10, 10, 10}, 100.f, {6, 10, 6, 10}, 6},
                      SliceCase{"NoBorderDrawsOneQuad", {300, 60}, {0, 0, 0, 0}, 100.f, {0, 0, 0, 0}, 1}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vexa
