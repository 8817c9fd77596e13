/*
 * Checks where a sprite lies in the world, what it puts on the screen and what it reports as JSON.
 * The geometry tests read bounds() and need no rendering. The picture tests call StartRendering
 * and add a black orthographic camera first, then render a frame and compare pixels at points
 * worked out from world positions. Renderer fields are changed between frames, so each new frame
 * has to reflect their current values.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// 8 x 8 in four quarters: red top-left, yellow top-right, blue bottom-left, white bottom-right.
TexturePtr Quarters() {
    // Texture rows run downwards, so y below 4 is the top half; a sprite's own rectangle counts y
    // from the bottom instead.
    TexturePtr t = Texture::Make(8, 8, {}, "quarters");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, y < 4 ? (x < 4 ? kRed : kYellow) : (x < 4 ? kBlue : kWhite));
    return t;
}

class SpriteRendererTest : public RenderSceneTest {};

TEST_F(SpriteRendererTest, BoundsFollowPixelsPerUnitPivotAndScale) {
    struct BoundsCase {
        const char* name;
        Vec2 pivot;
        Vec3 position, scale;
        float ppu;
        Vec3 min, max;
    };
    // Size is pixels / pixels per unit x scale, laid out around the pivot. In the last case 100 x
    // 50 pixels at 50 per unit make 2 x 1 units, scaled to 4 x 3; the pivot at half the width and
    // the bottom edge gives x -2 to 2 and y 0 to 3.
    const BoundsCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 100.f, {-0.5f, -0.25f, 0}, {0.5f, 0.25f, 0}},
        {"bottom-left pivot", {0, 0}, {1, 2, 3}, {1, 1, 1}, 100.f, {1, 2, 3}, {2, 2.5f, 3}},
        {"scaled, denser", {0.5f, 0}, {0, 0, 0}, {2, 3, 1}, 50.f, {-2, 0, 0}, {2, 3, 0}},
    };
    for (const BoundsCase& c : cases) {
        SpriteRenderer& r = AddSprite(c.name, c.position, Color::White());
        r.sprite = Sprite::FromTexture(Texture::Make(100, 50), "card", c.ppu);
        r.sprite->pivot = c.pivot;
        r.transform().SetLocalScale(c.scale);
        const Bounds b = r.bounds();
        // The z axis counts too: a sprite is flat, so min and max there both equal the object's z.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min()[i], c.min[i], 1e-5f) << c.name << " axis " << i;
            EXPECT_NEAR(b.max()[i], c.max[i], 1e-5f) << c.name << " axis " << i;
        }
    }
}

TEST_F(SpriteRendererTest, PictureIsUprightAndFlipsMirrorIt) {
    StartRendering(108, 192);
    AddOrthoCamera(Color::Black());
    SpriteRenderer& r = AddSprite("card", Vec3(0, 0, 0), Color::White());
    r.sprite = Sprite::FromTexture(Quarters(), "quarters", 4.f);  // 2 x 2 units
    struct FlipCase {
        bool flipX, flipY;
        Rgba8 topLeft, topRight, bottomLeft, bottomRight;
    };
    const FlipCase cases[] = {{false, false, kRed, kYellow, kBlue, kWhite},
                              {true, false, kYellow, kRed, kWhite, kBlue},
                              {false, true, kBlue, kWhite, kRed, kYellow},
                              {true, true, kWhite, kBlue, kYellow, kRed}};
    for (const FlipCase& c : cases) {
        r.flipX = c.flipX;
        r.flipY = c.flipY;
        const TexturePtr frame = RenderFrame();
        // The samples are the centres of the four quarters, clear of the seams where colours could
        // mix. Dividing by ten brings PainterPoint's coordinates to the 108 x 192 frame.
        const auto at = [](float x, float y) { return PainterPoint(Vec3(x, y, 0)) / 10.f; };
        EXPECT_TRUE(PixelNear(*frame, at(-0.5f, 0.5f), c.topLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(PixelNear(*frame, at(0.5f, 0.5f), c.topRight)) << c.flipX << c.flipY;
        EXPECT_TRUE(PixelNear(*frame, at(-0.5f, -0.5f), c.bottomLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(PixelNear(*frame, at(0.5f, -0.5f), c.bottomRight)) << c.flipX << c.flipY;
    }
}

TEST_F(SpriteRendererTest, FlipsTurnAroundTheOffCentrePivot) {
    SpriteRenderer& r = AddSprite("card", Vec3(0, 0, 0), Color::White());
    r.sprite = Sprite::FromTexture(Texture::Make(100, 100), "square", 100.f);
    r.sprite->pivot = Vec2(0.f, 0.f);
    EXPECT_NEAR(r.bounds().center.x, 0.5f, 1e-6f);
    // With the pivot in its corner the square spans x 0 to 1; mirrored about that pivot it spans
    // -1 to 0. Mirroring about the square's own middle would leave the centre at 0.5.
    r.flipX = true;
    EXPECT_NEAR(r.bounds().center.x, -0.5f, 1e-6f);
}

TEST_F(SpriteRendererTest, SubRectangleOfATextureIsAllThatShows) {
    StartRendering(108, 192);
    AddOrthoCamera(Color::Black());
    SpriteRenderer& r = AddSprite("part", Vec3(0, 0, 0), Color::White());
    // The top-right quarter: x 4..8, y 4..8 from the bottom.
    auto part = Sprite::FromTexture(Quarters(), "yellow part", 2.f);
    // Four pixels at 2 per unit make the part 2 units wide, reaching 1 unit each way from the
    // middle. The whole texture would reach 2.
    part->x = 4;
    part->y = 4;
    part->width = 4;
    part->height = 4;
    r.sprite = part;
    const TexturePtr frame = RenderFrame();
    // Two samples sit near opposite corners, where a rectangle of the wrong size or place would
    // show another colour or the background.
    for (Vec2 p : {Vec2(-0.8f, 0.8f), Vec2(0.8f, -0.8f), Vec2(0, 0)})
        EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(p, 0)) / 10.f, kYellow, 4)) << p.x << "," << p.y;
}

TEST_F(SpriteRendererTest, TintAndTransparency) {
    StartRendering(108, 192);
    AddOrthoCamera(Color::Black());
    SpriteRenderer& r = AddSprite("tinted", Vec3(0, 0, 0), Color(1.f, 0.5f, 0.f, 1.f));
    // The sprite is plain white, so the pixel shows the tint itself: 0.5 x 255 = 127.5, stored as
    // 128.
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), {255, 128, 0, 255}));
    r.color = Color(1.f, 1.f, 1.f, 0.5f);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), {128, 128, 128, 255}, 3));
    r.color = Color::Clear();
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), {0, 0, 0, 255}));
    // The colour goes back to opaque white first, so the black read next comes from the disabled
    // component and not from a clear tint.
    r.color = Color::White();
    r.SetEnabled(false);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), {0, 0, 0, 255}));
}

TEST_F(SpriteRendererTest, DumpsSpriteColourOrderAndFlips) {
    SpriteRenderer& r = AddSprite("card", Vec3(0, 0, 0), Color(1.f, 0.f, 0.f, 0.5f), 1.f, 7);
    r.flipY = true;
    nlohmann::json state;
    r.DumpState(state);
    EXPECT_EQ(state["sprite"], "white");
    // Alpha comes last: 0.5 x 255 = 127.5 rounds to 128, which is 80 in hex.
    EXPECT_EQ(state["color"], "#ff000080");
    EXPECT_EQ(state["sortingOrder"], 7);
    EXPECT_EQ(state["flipX"], false);
    EXPECT_EQ(state["flipY"], true);
}

}  // namespace
}  // namespace vexa
