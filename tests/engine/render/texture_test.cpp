/*
 * Checks the texture as a plain block of pixels held by the CPU: how it is addressed, what each
 * kind of change does to its contents and version, and how bad sizes are handled. The version is
 * how a reader can tell that the picture changed, so the tests watch both that changes raise it
 * and that reads or ignored writes do not. Pixel coordinates start at the top left, while AlphaAt
 * takes UV coordinates that start at the bottom left.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "tests/engine/render/texture_test_helpers.h"

namespace vexa {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

TEST(TextureTest, PixelsAreAddressedFromTheTopLeftAndOutsideIsTransparent) {
    Texture t(3, 2);
    t.SetPixel(2, 0, kRed);
    t.SetPixel(0, 1, kGreen);
    EXPECT_EQ(t.GetPixel(2, 0), kRed);
    EXPECT_EQ(t.GetPixel(0, 1), kGreen);
    EXPECT_EQ(t.pixels()[2], kRed);      // row 0 first
    // The index is y x width + x, so (0, 1) in a texture 3 wide is element 3.
    EXPECT_EQ(t.pixels()[3], kGreen);    // then row 1
    const uint64_t before = t.version();
    // One step beyond each of the four sides: the write is ignored and the read gives a
    // transparent pixel.
    for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        t.SetPixel(x, y, kRed);
        EXPECT_EQ(t.GetPixel(x, y), Rgba8{}) << x << "," << y;
    }
    EXPECT_EQ(t.version(), before) << "writes outside the picture change nothing";
}

TEST(TextureTest, EveryChangeMovesTheVersion) {
    const std::pair<const char*, std::function<void(Texture&)>> changes[] = {
        {"SetPixel", [](Texture& t) { t.SetPixel(1, 1, kRed); }},
        {"Fill", [](Texture& t) { t.Fill(kGreen); }},
        {"Create", [](Texture& t) { t.Create(2, 2); }},
        {"Resize", [](Texture& t) { t.Resize(5, 1); }},
        {"Edit", [](Texture& t) { t.Edit([](std::span<Rgba8> p) { p[0] = kRed; }); }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh texture for each change, so that one change cannot hide another that fails to
        // raise the version.
        Texture t(4, 4);
        const uint64_t before = t.version();
        change(t);
        EXPECT_GT(t.version(), before) << name;
    }
    Texture t(4, 4);
    const uint64_t before = t.version();
    (void)t.GetPixel(0, 0);
    (void)t.Clone();
    (void)t.AlphaAt(0.5f, 0.5f);
    EXPECT_EQ(t.version(), before) << "reading is not a change";
}

TEST(TextureTest, ResizeKeepsTheTopLeftAndClearsNewArea) {
    Texture t(2, 2, kRed);
    t.SetPixel(1, 1, kGreen);
    t.Resize(3, 1);
    ASSERT_EQ(t.width(), 3);
    ASSERT_EQ(t.height(), 1);
    // Rows have to be moved to the new width. Merely cutting the four old pixels down to three
    // would leave the red of (0, 1) at (2, 0), which must be clear.
    EXPECT_EQ(t.GetPixel(0, 0), kRed);
    EXPECT_EQ(t.GetPixel(1, 0), kRed);
    EXPECT_EQ(t.GetPixel(2, 0), Rgba8{});
    t.Resize(2, 3);
    EXPECT_EQ(t.GetPixel(1, 0), kRed);
    EXPECT_EQ(t.GetPixel(1, 2), Rgba8{});
}

TEST(TextureTest, CloneIsAnIndependentCopy) {
    auto original = Texture::Make(2, 2, kRed, "sticker");
    auto copy = original->Clone();
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "sticker");
    EXPECT_TRUE(std::equal(copy->pixels().begin(), copy->pixels().end(), original->pixels().begin()));
    // Writing to the copy shows that the two share no pixels.
    copy->SetPixel(0, 0, kGreen);
    EXPECT_EQ(original->GetPixel(0, 0), kRed);
}

TEST(TextureTest, FromPixelsNeedsTheRightCount) {
    // 2 x 2 needs four pixels, so three are refused with null, as is a negative side.
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<Rgba8>(3)), nullptr);
    EXPECT_EQ(Texture::FromPixels(-1, 2, {}), nullptr);
    auto t = Texture::FromPixels(2, 1, {kRed, kGreen}, "pair");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(1, 0), kGreen);
}

TEST(TextureTest, OversizedRequestsAreClampedAndLogged) {
    // Starts from an empty log, so that the message found below belongs to this texture.
    Log::Clear();
    Texture t(Texture::kMaxSide + 5, 1);
    EXPECT_EQ(t.width(), Texture::kMaxSide);
    EXPECT_TRUE(Log::Contains("clamped", LogLevel::Error));
    Texture negative(-3, 4);
    EXPECT_TRUE(negative.empty());
}

TEST(TextureTest, AlphaAtUsesUvWithTheOriginAtTheBottom) {
    // 2x2: only the top-left pixel is opaque, the bottom-right half transparent.
    Texture t(2, 2, Rgba8{0, 0, 0, 0});
    t.SetPixel(0, 0, Rgba8{0, 0, 0, 255});
    t.SetPixel(1, 1, Rgba8{0, 0, 0, 51});
    struct Case {
        // v grows upwards, so 0.75 falls in texture row 0. The alpha 51 reads as 51 / 255 = 0.2.
        // At u or v of exactly 1 the last pixel counts, but beyond the edge the result is 0: both
        // outside points lie next to the opaque pixel, so clamping them would give 1.
        float u, v, alpha;
    } cases[] = {
        {0.25f, 0.75f, 1.f},  // top-left
        {0.25f, 0.25f, 0.f},  // bottom-left
        {0.75f, 0.25f, 0.2f}, // bottom-right
        {0.f, 1.f, 1.f},      // the edges belong to the picture
        {1.f, 0.f, 0.2f},
        {-0.01f, 0.9f, 0.f},  // outside
        {0.1f, 1.01f, 0.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(t.AlphaAt(c.u, c.v), c.alpha) << c.u << "," << c.v;
    EXPECT_EQ(Texture().AlphaAt(0.5f, 0.5f), 0.f);
}

}  // namespace
}  // namespace vexa
