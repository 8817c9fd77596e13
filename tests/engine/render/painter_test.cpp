/*
 * Draws into an off-screen 64x64 painter, reads the frame back and compares single pixels with
 * colours worked out by hand. BeginFrame fills the frame with blue, so an untouched pixel reads
 * blue, and tests that check several separate pictures call it again between them. Pixel
 * coordinates start at the top left with y down, while uv starts at the bottom left. Samples right
 * beside an edge check exactly which pixels a shape covers.
 */
#include "engine/render/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/log.h"
#include "tests/engine/render/texture_test_helpers.h"

namespace vexa {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

struct Expected {
    int x, y;
    Rgba8 color;
};

void ExpectPixels(const Texture& frame, std::initializer_list<Expected> points, const std::string& label, int tolerance = 0) {
    for (const Expected& e : points)
        EXPECT_TRUE(ColorNear(frame.GetPixel(e.x, e.y), e.color, tolerance)) << label << " at " << e.x << "," << e.y;
}

// 8x8, quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
TexturePtr Quadrants() {
    auto t = Texture::Make(8, 8, {}, "quadrants");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kYellow));
    return t;
}

class PainterTest : public testing::Test {
protected:
    void SetUp() override {
        painter_ = Painter::CreateHeadless(64, 64);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use painter_
        // without checking it.
        ASSERT_NE(painter_, nullptr);
        painter_->BeginFrame(kBlue);
    }
    // ASSERT_NE can't be used in a function that returns a value, so a failed read-back is
    // recorded and a 1x1 texture returned, which lets callers dereference the result.
    TexturePtr Frame() {
        auto frame = painter_->ReadBack();
        EXPECT_NE(frame, nullptr);
        return frame ? frame : Texture::Make(1, 1);
    }
    std::unique_ptr<Painter> painter_;
};

TEST_F(PainterTest, RedQuadOnBlue) {
    painter_->DrawQuad(nullptr, RectCorners(16, 16, 32, 32), kRed);
    const auto frame = Frame();
    ASSERT_EQ(frame->width(), 64);
    ASSERT_EQ(frame->height(), 64);
    // The quad covers 16 up to but not including 48: pixels 16 and 47 are red, 15 and 48 stay
    // blue.
    ExpectPixels(*frame, {{32, 32, kRed}, {16, 16, kRed}, {47, 47, kRed}, {15, 32, kBlue}, {48, 32, kBlue},
                          {32, 15, kBlue}, {32, 48, kBlue}, {2, 2, kBlue}}, "quad");
}

TEST_F(PainterTest, TexturedQuadKeepsOrientationAndUvRect) {
    const auto quadrants = Quadrants();
    // Eight texels over 32 pixels give 4 pixels each, so the quadrants meet at 16 and the samples
    // at 6 and 26 stay well clear of the blended seam.
    painter_->DrawQuad(quadrants, RectCorners(0, 0, 32, 32));
    // Only the bottom-left quarter of the texture (uv origin at the bottom), stretched.
    painter_->DrawQuad(quadrants, RectCorners(32, 32, 32, 32), Painter::kNoTint, UvRect{0, 0, 0.5f, 0.5f});
    ExpectPixels(*Frame(), {{6, 6, kRed}, {26, 6, kGreen}, {6, 26, kBlue}, {26, 26, kYellow},
                            {40, 40, kBlue}, {58, 58, kBlue}, {48, 48, kBlue}, {48, 8, kBlue}}, "textured", 8);
}

TEST_F(PainterTest, TintMultipliesTheTexture) {
    painter_->DrawQuad(Texture::Make(4, 4, kWhite), RectCorners(0, 0, 32, 32), kGreen);
    // Channels are multiplied one by one: red (255,0,0) times this magenta stays red, while green
    // (0,255,0) becomes black.
    painter_->DrawQuad(Quadrants(), RectCorners(32, 0, 32, 32), Rgba8{255, 0, 255, 255});
    ExpectPixels(*Frame(), {{16, 16, kGreen}, {38, 6, kRed}, {58, 6, Rgba8{0, 0, 0, 255}}}, "tinted", 8);
}

TEST_F(PainterTest, RotatedQuads) {
    // 20 wide, 40 tall, turned a quarter: now 40 wide and 20 tall.
    painter_->DrawQuad(nullptr, RotatedRectCorners({32, 32}, {20, 40}, 90), kRed);
    ExpectPixels(*Frame(), {{14, 32, kRed}, {50, 32, kRed}, {32, 24, kRed}, {32, 40, kRed},
                            {32, 18, kBlue}, {32, 46, kBlue}}, "quarter turn");

    // A square at 45 degrees is a diamond: its old corners are empty, its new tips reach further.
    painter_->BeginFrame(kBlue);
    // Half the diagonal is 15 * 1.414 = 21.2, so the tips reach from about 10.8 to 53.2. Pixel
    // (32, 13) lies outside the unturned square, which starts at 17; (19, 19) lies inside that
    // square but outside the diamond.
    painter_->DrawQuad(nullptr, RotatedRectCorners({32, 32}, {30, 30}, 45), kRed);
    ExpectPixels(*Frame(), {{32, 32, kRed}, {32, 13, kRed}, {13, 32, kRed}, {50, 32, kRed},
                            {19, 19, kBlue}, {45, 45, kBlue}}, "diamond");

    // Counter-clockwise on screen: the texture's right side ends up on top.
    painter_->BeginFrame(kBlue);
    auto halves = Texture::Make(8, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) halves->SetPixel(x, y, kGreen);
    painter_->DrawQuad(halves, RotatedRectCorners({32, 32}, {40, 40}, 90));
    ExpectPixels(*Frame(), {{32, 18, kGreen}, {32, 46, kRed}, {56, 32, kBlue}, {8, 8, kBlue}}, "turn direction", 8);
}

TEST_F(PainterTest, ClipRectanglesNestAsIntersections) {
    const QuadCorners everything = RectCorners(0, 0, 64, 64);
    painter_->PushClip({10, 10, 20, 20});
    painter_->DrawQuad(nullptr, everything, kRed);
    painter_->PopClip();
    ExpectPixels(*Frame(), {{10, 10, kRed}, {29, 29, kRed}, {9, 15, kBlue}, {30, 15, kBlue}, {15, 30, kBlue},
                            {50, 50, kBlue}}, "single clip");

    painter_->BeginFrame(kBlue);
    painter_->PushClip({0, 0, 40, 40});
    // Pixel (45, 45) is inside this rectangle, which runs to 60, and stays blue because the outer
    // clip still applies.
    painter_->PushClip({20, 20, 40, 40});
    painter_->DrawQuad(nullptr, everything, kRed);  // only [20, 40) both ways
    painter_->PopClip();
    painter_->DrawQuad(nullptr, RectCorners(0, 0, 10, 10), kGreen);  // back to the outer clip
    painter_->PushClip({50, 50, 10, 10});                           // disjoint from the outer one
    // Disjoint clips leave an empty area, so nothing yellow may appear, not even at (55, 55)
    // inside the newest rectangle.
    painter_->DrawQuad(nullptr, everything, kYellow);
    painter_->PopClip();
    painter_->PopClip();
    painter_->DrawQuad(nullptr, RectCorners(60, 0, 4, 4), kGreen);  // no clip any more
    ExpectPixels(*Frame(), {{25, 25, kRed}, {39, 39, kRed}, {19, 25, kBlue}, {45, 45, kBlue}, {5, 5, kGreen},
                            {55, 55, kBlue}, {62, 2, kGreen}}, "nested clips");
}

TEST_F(PainterTest, TrianglesAndPolygonsUseVertexColours) {
    // Despite the name this is a list of separate triangles. Two of them fill 64x32, red along x =
    // 0 and blue along x = 64, so the colour depends on x alone.
    const PaintVertex strip[] = {
        {{0, 0}, kRed}, {{64, 0}, kBlue}, {{64, 32}, kBlue},
        {{0, 0}, kRed}, {{64, 32}, kBlue}, {{0, 32}, kRed},
        {{5, 5}, kGreen},  // an incomplete triangle is ignored
    };
    painter_->DrawTriangles(strip);
    // A hexagon around (32, 48).
    std::vector<PaintVertex> hexagon;
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees put a corner at (46, 48) and flat sides above and below, 14 * 0.866
        // = 12.1 from the centre, so (32, 62) is outside.
        const float a = i * 3.14159265f / 3;
        hexagon.push_back({{32 + 14 * std::cos(a), 48 + 14 * std::sin(a)}, kGreen});
    }
    painter_->DrawConvexPolygon(hexagon);
    const auto frame = Frame();
    const Rgba8 middle = frame->GetPixel(32, 16);
    EXPECT_GT(middle.r, 90);
    EXPECT_GT(middle.b, 90) << "colours blend across the triangle";
    // The centre of pixel 2 is 2.5 / 64 of the way to blue, about 10 of 255, which the tolerance
    // of 12 allows.
    EXPECT_TRUE(ColorNear(frame->GetPixel(2, 16), kRed, 12));
    EXPECT_TRUE(ColorNear(frame->GetPixel(61, 16), kBlue, 12));
    ExpectPixels(*frame, {{32, 48, kGreen}, {42, 48, kGreen}, {32, 62, kBlue}, {2, 48, kBlue}}, "hexagon");
}

TEST_F(PainterTest, AlphaBlendsOverTheFrame) {
    painter_->DrawQuad(nullptr, RectCorners(0, 0, 32, 32), Rgba8{255, 0, 0, 128});
    painter_->DrawQuad(Texture::Make(2, 2, Rgba8{255, 255, 255, 0}), RectCorners(32, 0, 32, 32));
    // An opaque texture is copied as it is, unless the tint makes it translucent.
    const auto opaqueRed = Texture::Make(2, 2, kRed);
    painter_->DrawQuad(opaqueRed, RectCorners(0, 32, 32, 32));
    painter_->DrawQuad(opaqueRed, RectCorners(32, 32, 32, 32), Rgba8{255, 255, 255, 128});
    // Red at 128 / 255 over opaque blue gives about 128 red and 127 blue, both for the plain quad
    // and for the tinted texture.
    ExpectPixels(*Frame(), {{16, 16, Rgba8{128, 0, 127, 255}}, {48, 16, kBlue}, {16, 48, kRed},
                            {48, 48, Rgba8{128, 0, 127, 255}}}, "blend", 2);
}

TEST_F(PainterTest, UploadsFollowVersionsAndDieWithTheirTexture) {
    auto texture = Texture::Make(4, 4, kRed);
    painter_->DrawQuad(texture, RectCorners(0, 0, 16, 16));
    painter_->DrawQuad(texture, RectCorners(16, 0, 16, 16));
    // Two draws of an unchanged texture share one upload. The count is of uploads held now, since
    // it drops back to 0 at the end.
    EXPECT_EQ(painter_->uploadCount(), 1u);
    ExpectPixels(*Frame(), {{8, 8, kRed}}, "first upload");

    texture->Fill(kGreen);
    painter_->BeginFrame(kBlue);
    painter_->DrawQuad(texture, RectCorners(0, 0, 16, 16));
    ExpectPixels(*Frame(), {{8, 8, kGreen}}, "changed texture is uploaded again");

    texture->Resize(8, 2);
    painter_->DrawQuad(texture, RectCorners(0, 0, 16, 16));
    EXPECT_EQ(painter_->uploadCount(), 1u) << "a new size replaces the upload";

    texture.reset();
    painter_->BeginFrame(kBlue);
    EXPECT_EQ(painter_->uploadCount(), 0u);
}

TEST_F(PainterTest, ATextureBornAtADeadOnesAddressIsUploadedAfresh) {
    // Both textures live in the same storage, so the second has the first one's address.
    alignas(Texture) static unsigned char storage[sizeof(Texture)];
    // The storage isn't from the heap, so the deleter runs the destructor and frees nothing. first
    // must be gone before second is built in the same bytes.
    const auto destroyInPlace = [](Texture* t) { t->~Texture(); };
    TexturePtr first(new (storage) Texture(4, 4, kRed), destroyInPlace);
    painter_->DrawQuad(first, RectCorners(0, 0, 16, 16));
    first.reset();
    TexturePtr second(new (storage) Texture(4, 4, kGreen), destroyInPlace);
    ASSERT_EQ(static_cast<void*>(second.get()), static_cast<void*>(storage));
    painter_->DrawQuad(second, RectCorners(0, 0, 16, 16));
    // An upload looked up by address alone would still show red here, as both textures also have
    // the same size.
    ExpectPixels(*Frame(), {{8, 8, kGreen}}, "same address, new texture");
    EXPECT_EQ(painter_->uploadCount(), 1u);
}

TEST_F(PainterTest, DrawingIsDeterministic) {
    const auto draw = [&] {
        painter_->BeginFrame(kBlue);
        // Quadrants() makes a new texture on each call, so the two frames must match even though
        // they draw from different texture objects.
        painter_->DrawQuad(Quadrants(), RotatedRectCorners({30, 34}, {37, 21}, 33), Rgba8{255, 200, 180, 200});
        painter_->DrawQuad(nullptr, RotatedRectCorners({20, 20}, {9, 30}, -71), Rgba8{10, 200, 30, 90});
        return painter_->ReadBack();
    };
    const auto first = draw(), second = draw();
    EXPECT_TRUE(std::equal(first->pixels().begin(), first->pixels().end(), second->pixels().begin()));
}

TEST(PainterHeadlessTest, RefusesSillySizes) {
    // Messages from earlier tests could otherwise satisfy the Contains checks.
    Log::Clear();
    EXPECT_EQ(Painter::CreateHeadless(0, 10), nullptr);
    EXPECT_EQ(Painter::CreateHeadless(10, 9000), nullptr);
    EXPECT_TRUE(Log::Contains("refused", LogLevel::Error));
    auto painter = Painter::CreateHeadless(3, 5);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->width(), 3);
    EXPECT_EQ(painter->height(), 5);
    painter->PopClip();  // unbalanced: a warning, no crash
    EXPECT_TRUE(Log::Contains("PopClip", LogLevel::Warning));
}

}  // namespace
}  // namespace vexa
