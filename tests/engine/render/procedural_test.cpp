/*
 * Checks procedurally drawn textures and the cache that shares them. A shape is a small value
 * holding its parameters: Key() turns them into text, Draw() paints a texture from them, and
 * ProceduralCache::Get hands out the same texture for equal requests. The cache tests compare
 * texture pointers and keys, while the shape tests read single pixels. Those pixels are mostly
 * chosen well inside or outside a shape, because on its soft rim alpha lies between 0 and 255.
 */
#include "engine/render/procedural.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/engine/render/texture_test_helpers.h"

namespace vexa {
namespace {

constexpr Rgba8 kFill{200, 40, 90, 255};
constexpr Rgba8 kEdge{10, 20, 30, 255};

TEST(ProceduralCacheTest, SameRequestSameTextureDifferentRequestNewTexture) {
    ProceduralCache cache;
    const DiscShape disc{48, kFill};
    const auto first = cache.Get(disc);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(DiscShape{48, kFill}), first);
    EXPECT_NE(cache.Get(DiscShape{49, kFill}), first);
    EXPECT_NE(cache.Get(RingShape{48, 6, kFill}), first);
    // Disc 48, disc 49 and the ring; the repeated request added nothing.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(first->name(), disc.Key()) << "scene dumps show what was drawn";
    cache.Clear();
    // first still holds the old texture, so a new one can't reuse its address and the pointers
    // must differ.
    EXPECT_NE(cache.Get(disc), first);
}

TEST(ProceduralCacheTest, EveryParameterIsPartOfTheKey) {
    const RoundedRectShape base{80, 40, 10, kFill, {2, kEdge}};
    // Six copies of base, each then changed in one field. A field left out of Key() would give
    // base's key again, and the set would hold fewer than 7.
    std::vector<RoundedRectShape> variants(6, base);
    variants[0].width = 81;
    variants[1].height = 41;
    // Half a unit, so a key that cut the radius to a whole number would be noticed.
    variants[2].radius = 10.5f;
    variants[3].fill.g = 41;
    variants[4].outline.width = 3;
    variants[5].outline.color.b = 31;
    std::set<std::string> keys = {base.Key()};
    for (const auto& v : variants) keys.insert(v.Key());
    EXPECT_EQ(keys.size(), variants.size() + 1);

    std::set<std::string> iconKeys;
    for (Icon icon : {Icon::Play, Icon::SpeakerOn, Icon::SpeakerOff, Icon::Close, Icon::Back, Icon::Check, Icon::Plus,
                      Icon::Minus, Icon::House, Icon::Gear})
        iconKeys.insert(IconShape{icon, 32}.Key());
    EXPECT_EQ(iconKeys.size(), 10u);
}

TEST(ProceduralCacheTest, TrimsOnlyTexturesNobodyHolds) {
    ProceduralCache cache;
    const auto kept = cache.Get(DiscShape{2, kFill});
    // These results are dropped at once, so the test holds none of them and the cache may trim
    // them. Counting the disc, there is one request more than the threshold. The red byte wraps,
    // so the shapes differ for the first 256 rounds; its cast is explicit because braces reject
    // narrowing from int.
    for (int i = 0; i < static_cast<int>(ProceduralCache::kTrimThreshold); ++i) cache.Get(RoundedRectShape{1, 1 + i % 64, 0, {uint8_t(i), 0, 0, 255}});
    EXPECT_LE(cache.size(), ProceduralCache::kTrimThreshold);
    // kept is still held here, so the same texture must come back and not a fresh drawing.
    EXPECT_EQ(cache.Get(DiscShape{2, kFill}), kept);
}

TEST(ProceduralTest, DiscIsFilledInTheMiddleAndClearOutsideWithSoftEdges) {
    const auto disc = DiscShape{64, kFill}.Draw();
    ASSERT_EQ(disc->width(), 64);
    ASSERT_EQ(disc->height(), 64);
    EXPECT_EQ(disc->GetPixel(32, 32), kFill);
    EXPECT_GE(disc->GetPixel(0, 32).a, 250) << "the disc touches its box";
    EXPECT_EQ(disc->GetPixel(2, 2).a, 0);
    EXPECT_EQ(disc->GetPixel(63, 63).a, 0);
    int partial = 0;
    for (const Rgba8& p : disc->pixels()) {
        partial += p.a > 0 && p.a < 255;
        // Clear pixels carry the fill's colour too: filtering mixes neighbours, and another colour
        // under alpha 0 could show as a fringe around the rim.
        ASSERT_TRUE(p.r == kFill.r && p.g == kFill.g && p.b == kFill.b) << "transparent rims keep the colour";
    }
    EXPECT_GT(partial, 20) << "anti-aliased rim";
}

TEST(ProceduralTest, RoundedRectHasClearCornersAndAnInsideOutline) {
    const auto rect = RoundedRectShape{100, 50, 16, kFill, {4, kEdge}}.Draw();
    ASSERT_EQ(rect->width(), 100);
    ASSERT_EQ(rect->height(), 50);
    // With radius 16 the top-left arc is centred on (16, 16). The centre of pixel (2, 2) is 13.5 *
    // 1.414 = 19.1 away from it, so that pixel is clear as well.
    const std::pair<int, int> corners[] = {{0, 0}, {99, 0}, {0, 49}, {99, 49}, {2, 2}};
    for (auto [x, y] : corners) EXPECT_EQ(rect->GetPixel(x, y).a, 0) << x << "," << y;
    EXPECT_EQ(rect->GetPixel(50, 25), kFill);
    EXPECT_EQ(rect->GetPixel(50, 1), kEdge) << "outline along the top edge";
    EXPECT_EQ(rect->GetPixel(1, 25), kEdge) << "outline along the left edge";
    EXPECT_EQ(rect->GetPixel(50, 8), kFill) << "inside the outline";

    const auto square = RoundedRectShape{20, 20, 0, kFill}.Draw();
    EXPECT_EQ(square->GetPixel(0, 0), kFill) << "no radius, sharp corners";
    // The extra brackets keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((RoundedRectShape{20, 10, 500, kFill}.Draw()->GetPixel(10, 5)), kFill) << "radius clamped";
}

TEST(ProceduralTest, RingIsHollow) {
    // The band covers distances 24 to 32 from the centre. Row 3 is 28.5 away and lies in it; row
    // 12 is 19.5 away, in the hole.
    const auto ring = RingShape{64, 8, kFill}.Draw();
    EXPECT_EQ(ring->GetPixel(32, 32).a, 0);
    EXPECT_EQ(ring->GetPixel(32, 3).a, 255) << "within the band";
    EXPECT_EQ(ring->GetPixel(32, 12).a, 0) << "inside the band";
}

TEST(ProceduralTest, GradientsRunFromFirstToLastRowOrColumn) {
    const Rgba8 from{0, 0, 0, 255}, to{200, 100, 50, 0};
    struct Case {
        GradientDirection direction;
        int startX, startY, endX, endY, midX, midY;
    } cases[] = {
        {GradientDirection::TopToBottom, 3, 0, 3, 10, 3, 5},
        {GradientDirection::LeftToRight, 0, 4, 10, 4, 5, 4},
    };
    for (const Case& c : cases) {
        // Eleven pixels put row or column 5 exactly halfway: 200, 100 and 50 halve to 100, 50 and
        // 25, and alpha 127.5 may round either way.
        const auto g = GradientShape{11, 11, c.direction, from, to}.Draw();
        EXPECT_EQ(g->GetPixel(c.startX, c.startY), from);
        EXPECT_EQ(g->GetPixel(c.endX, c.endY), to);
        EXPECT_TRUE(ColorNear(g->GetPixel(c.midX, c.midY), Rgba8{100, 50, 25, 128}, 1));
        // Across the other direction nothing changes.
        const bool down = c.direction == GradientDirection::TopToBottom;
        EXPECT_EQ(g->GetPixel(down ? 9 : c.midX, down ? c.midY : 9), g->GetPixel(c.midX, c.midY));
    }
}

TEST(ProceduralTest, BlobFadesOutwards) {
    const auto blob = BlobShape{64, kFill, 0.75f}.Draw();
    EXPECT_EQ(blob->GetPixel(32, 32).a, 255);
    EXPECT_EQ(blob->GetPixel(32, 0).a, 0);
    int previous = 256;
    for (int x = 40; x < 64; x += 2) {
        const int a = blob->GetPixel(x, 32).a;
        EXPECT_LE(a, previous) << x;
        previous = a;
    }
    EXPECT_GT(blob->GetPixel(50, 32).a, 0);
    EXPECT_LT(blob->GetPixel(50, 32).a, 255);
}

struct PointCase {
    const char* what;
    float x, y;  // as a fraction of the side, from the top-left
    bool filled;
};

// The cast truncates, so 0.12 of 96 is pixel 11. Fractions must stay below 1, as 1 would be a
// pixel past the edge. Alpha is compared exactly, so points on a soft edge don't fit here.
void ExpectPoints(const Texture& t, std::initializer_list<PointCase> cases, const std::string& shape) {
    for (const PointCase& c : cases) {
        const int alpha = t.GetPixel(static_cast<int>(c.x * t.width()), static_cast<int>(c.y * t.height())).a;
        if (c.filled) EXPECT_EQ(alpha, 255) << shape << ": " << c.what;
        else EXPECT_EQ(alpha, 0) << shape << ": " << c.what;
    }
}

TEST(ProceduralTest, StarAndHeartHaveTheirShapes) {
    ExpectPoints(*StarShape{96, kFill}.Draw(), {{"centre", 0.5f, 0.5f, true},
                                                {"top tip", 0.5f, 0.12f, true},
                                                {"top-left corner", 0.1f, 0.1f, false},
                                                {"between the lower tips", 0.5f, 0.9f, false}}, "star");
    ExpectPoints(*HeartShape{96, kFill}.Draw(), {{"centre", 0.5f, 0.5f, true},
                                                 {"left lobe", 0.27f, 0.3f, true},
                                                 {"dip between the lobes", 0.5f, 0.12f, false},
                                                 {"bottom-left", 0.1f, 0.9f, false},
                                                 {"tip", 0.5f, 0.85f, true}}, "heart");
    // More points, more tips: a 12-point star covers more of its box than a 3-point one.
    EXPECT_GT(InkCount(*StarShape{64, kFill, 12}.Draw()), InkCount(*StarShape{64, kFill, 3}.Draw()));
}

TEST(ProceduralTest, IconsHaveTheirShapes) {
    struct Case {
        Icon icon;
        // The lists point to arrays that live as long as cases below. A Case copied to outlast it
        // would be left with a dangling list.
        std::initializer_list<PointCase> points;
    };
    const Case cases[] = {
        {Icon::Play, {{"middle", 0.5f, 0.5f, true}, {"right of the tip", 0.95f, 0.5f, false}, {"top right", 0.8f, 0.15f, false}}},
        {Icon::SpeakerOn, {{"body", 0.25f, 0.5f, true}, {"inner wave", 0.68f, 0.5f, true}, {"outer wave", 0.815f, 0.5f, true}, {"between waves", 0.75f, 0.5f, false}}},
        {Icon::SpeakerOff, {{"body", 0.25f, 0.5f, true}, {"cross centre", 0.73f, 0.5f, true}, {"above the cross", 0.7f, 0.2f, false}}},
        {Icon::Close, {{"crossing", 0.5f, 0.5f, true}, {"arm", 0.25f, 0.25f, true}, {"between arms", 0.5f, 0.2f, false}}},
        {Icon::Back, {{"shaft", 0.6f, 0.5f, true}, {"head", 0.3f, 0.35f, true}, {"above the shaft", 0.7f, 0.3f, false}}},
        {Icon::Check, {{"corner", 0.4f, 0.7f, true}, {"top left", 0.2f, 0.2f, false}}},
        {Icon::Plus, {{"centre", 0.5f, 0.5f, true}, {"vertical bar", 0.5f, 0.2f, true}, {"corner", 0.25f, 0.25f, false}}},
        {Icon::Minus, {{"centre", 0.5f, 0.5f, true}, {"above", 0.5f, 0.3f, false}}},
        {Icon::House, {{"roof", 0.5f, 0.2f, true}, {"wall", 0.25f, 0.75f, true}, {"door", 0.5f, 0.8f, false}, {"sky", 0.1f, 0.1f, false}}},
        {Icon::Gear, {{"hole", 0.5f, 0.5f, false}, {"ring", 0.5f, 0.3f, true}, {"tooth", 0.5f, 0.12f, true}, {"between teeth", 0.2f, 0.35f, false}}},
    };
    std::set<std::vector<uint8_t>> looks;
    for (const Case& c : cases) {
        const auto icon = IconShape{c.icon, 64, kFill}.Draw();
        ASSERT_EQ(icon->width(), 64);
        ExpectPoints(*icon, c.points, IconName(c.icon));
        // The whole image is the set's key, so two icons drawn alike would collapse into one
        // entry.
        looks.insert(std::vector<uint8_t>(icon->bytes(), icon->bytes() + icon->byteSize()));
    }
    EXPECT_EQ(looks.size(), std::size(cases)) << "every icon looks different";
}

TEST(ProceduralTest, SizesAreClamped) {
    // Zero and negative sizes become 1, so the texture still has a pixel.
    EXPECT_EQ((DiscShape{0, kFill}.Draw()->width()), 1);
    EXPECT_EQ((RoundedRectShape{-5, 3, 1, kFill}.Draw()->width()), 1);
    EXPECT_EQ((StarShape{16, kFill, 1000}.Draw()->width()), 16) << "too many points are clamped, not a crash";
}

}  // namespace
}  // namespace vexa
