// The volcano's smaller parts on their own: the lava look and the sliding transition.
#include <gtest/gtest.h>

#include "chemistry/volcano/vol_move_game.h"
#include "chemistry/volcano/volcan_art.h"
#include "chemistry/volcano/volcan_lava_look.h"
#include "chemistry/volcano/volcan_mesh.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "tests/support/engine_fixture.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::Rgba8;
using vexa::Texture;

// Tests the lava compositor, the lava masks, the sliding transition and the volcano mesh without
// loading the volcano scene. The look tests paint tiny textures and read single pixels back: the
// model lies at the bottom, then the paint, then lava wherever the mask exceeds the dissolve.
// Lowering the dissolve from 1 towards 0 is thus what makes the lava spread, and the mask's values
// decide which places are reached first. The slide and mesh tests use an empty scene, with one
// object built by hand for each case.
constexpr Rgba8 kRock{100, 60, 40, 255};

TEST(VolcanLavaLook, PaintLiesOverTheModelAndLavaOverThePaintWhereTheMaskIsAboveTheDissolve) {
    auto model = Texture::Make(4, 1, kRock);
    auto paint = Texture::Make(4, 1, {0, 0, 0, 0});
    paint->SetPixel(1, 0, {0, 200, 0, 255});  // full paint
    paint->SetPixel(2, 0, {0, 200, 0, 128});  // half paint
    // Black everywhere but the last pixel, so lava can show at x = 3 alone and the first three
    // pixels isolate the paint.
    auto mask = Texture::Make(4, 1, {0, 0, 0, 255});
    mask->SetPixel(3, 0, {255, 255, 255, 255});
    Texture out;
    ComposeVolcanLava(*model, paint.get(), mask.get(), VolcanLavaShader::kNoLava, Color::Red(), out);
    EXPECT_EQ(out.GetPixel(0, 0), kRock);
    EXPECT_EQ(out.GetPixel(1, 0), (Rgba8{0, 200, 0, 255}));
    EXPECT_NEAR(out.GetPixel(2, 0).g, 130, 2);  // half way from 60 to 200
    // Alpha 128 is about half, so red goes from 100 towards the paint's 0 and lands near 50.
    EXPECT_NEAR(out.GetPixel(2, 0).r, 50, 2);
    EXPECT_EQ(out.GetPixel(3, 0), kRock) << "no lava at all while the dissolve is 1";

    // The lava colour has alpha 0.3 on purpose: the result must ignore it and cover the rock
    // completely.
    ComposeVolcanLava(*model, paint.get(), mask.get(), 0.5f, Color(0, 0, 1, 0.3f), out);
    EXPECT_EQ(out.GetPixel(3, 0), (Rgba8{0, 0, 255, 255})) << "lava is opaque";
    EXPECT_EQ(out.GetPixel(1, 0), (Rgba8{0, 200, 0, 255})) << "the mask is dark there";
}

TEST(VolcanLavaLook, TheLavaFrontIsSoftAndMasksOfOtherSizesAreSampledByUv) {
    auto model = Texture::Make(8, 2, kRock);
    auto mask = Texture::Make(2, 1);  // left half 0.5, right half 0.52
    // 128 / 255 is about 0.502, just 0.002 above the dissolve of 0.5, while 133 / 255 is about
    // 0.522. Both lie within the soft edge, so neither pixel may turn fully red.
    mask->SetPixel(0, 0, {128, 128, 128, 255});
    mask->SetPixel(1, 0, {133, 133, 133, 255});
    Texture out;
    // A null paint texture is accepted and means there is no paint layer.
    ComposeVolcanLava(*model, nullptr, mask.get(), 0.5f, Color::Red(), out);
    ASSERT_EQ(out.width(), 8);
    ASSERT_EQ(out.height(), 2);
    // The output has the model's size, so x = 1 falls in the left half of the two-pixel mask and x
    // = 6 in the right half.
    const Rgba8 left = out.GetPixel(1, 1), right = out.GetPixel(6, 0);
    EXPECT_LT(left.r, 120) << "just above the dissolve: barely any lava";
    EXPECT_GT(right.r, left.r) << "further above: more lava";
    EXPECT_LT(right.r, 255);
}

TEST(VolcanLavaLook, AMaterialIsComposedAgainOnlyWhenAnInputChanges) {
    // The effect has to be registered before Resolve can compose a material made under its name.
    RegisterVolcanLavaEffect();
    auto material = vexa::Material::Make(VolcanLavaShader::kName);
    material->SetTexture(VolcanLavaShader::kMain, Texture::Make(4, 4, kRock));
    material->SetTexture(VolcanLavaShader::kDissolveTexture, Texture::Make(4, 4, {255, 255, 255, 255}));
    material->SetFloat(VolcanLavaShader::kDissolve, 1.f);
    const vexa::SurfaceLook first = vexa::MaterialEffects::Resolve(*material);
    ASSERT_TRUE(first.texture);
    // Kept as a number, because a later Resolve may redraw the same texture and a comparison
    // through the pointer would then show no change.
    const uint64_t version = first.texture->version();
    EXPECT_EQ(vexa::MaterialEffects::Resolve(*material).texture->version(), version);
    EXPECT_EQ(first.texture->GetPixel(0, 0), kRock);
    material->SetFloat(VolcanLavaShader::kDissolve, 0.5f);
    material->SetColor(VolcanLavaShader::kLava, Color::Blue());
    const vexa::SurfaceLook second = vexa::MaterialEffects::Resolve(*material);
    EXPECT_NE(second.texture->version(), version);
    EXPECT_EQ(second.texture->GetPixel(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(second.color, Color::White());
}

TEST(VolcanArt, TheMasksLetTheLavaRunFromTheCraterDownTheStreaks) {
    for (int model = 0; model < 3; ++model) {
        SCOPED_TRACE(model);
        EXPECT_EQ(volcan_art::LavaMaskValue(model, 0.3f, 1.f), 1.f) << "the crater is lava first";
        // Down one streak the mask only falls, so the front only moves down.
        float best = 0, bestU = 0;
        // Scans around the volcano at height 0.6 in about 500 steps to find the strongest streak,
        // because its position differs from model to model or is at least not assumed here.
        for (float u = 0; u < 1.f; u += 0.002f)
            if (float m = volcan_art::LavaMaskValue(model, u, 0.6f); m > best) best = m, bestU = u;
        EXPECT_GT(best, 0.4f);
        EXPECT_GT(volcan_art::LavaMaskValue(model, bestU, 0.6f), volcan_art::LavaMaskValue(model, bestU, 0.2f));
        // The eruption ends with the dissolve at 0.01, so a mask value above that is what lets
        // lava show near the foot.
        EXPECT_GT(volcan_art::LavaMaskValue(model, bestU, 0.1f), 0.01f) << "the lava reaches the foot at the end";
    }
}

class VolcanPartsTest : public vexa::testing::EngineTest {
protected:
    void SetUp() override { engine().CreateEmptyScene("Parts"); }
};

struct Slide {
    bool toDeath;
    float startX;
    double seconds;
    bool activeAfter;
    float xAfter;  // when still active
};

TEST_F(VolcanPartsTest, TheSlideEndsOffScreenOrInPlace) {
    // Both slides move left at 2 units a second. Leaving from 0, the part is at -5.8 after 2.9 s
    // and switched off by 3.1 s. Arriving from 3, it is at 1 after 1 s and reaches 0 at 1.5 s,
    // where it must stay.
    for (const Slide s : {Slide{true, 0.f, 2.9, true, -5.8f}, Slide{true, 0.f, 3.1, false, 0.f}, Slide{false, 3.f, 1.0, true, 1.f},
                          Slide{false, 3.f, 1.6, true, 0.f}, Slide{false, 3.f, 4.0, true, 0.f}}) {
        SCOPED_TRACE(::testing::Message() << s.toDeath << " " << s.seconds);
        vexa::GameObject& go = vexa::GameObject::Create("Part");
        // Neither y nor z starts at 0, so the checks can tell that arrival resets y and keeps z.
        go.transform().SetPosition({s.startX, 2.f, 7.f});
        auto& move = go.AddComponent<Vol_MoveGame>();
        go.SendMessage(s.toDeath ? "MoveToDeath" : "MoveToGame");
        StepSeconds(s.seconds, 0.02);
        EXPECT_EQ(go.activeSelf(), s.activeAfter);
        if (s.activeAfter) {
            EXPECT_NEAR(go.transform().position().x, s.xAfter, 0.05f);
            EXPECT_EQ(go.transform().position().z, 7.f);
        }
        // Picks the rows where the part has arrived; the one still on its way at x = 1 is left
        // out.
        if (!s.toDeath && s.xAfter == 0.f) {
            EXPECT_FALSE(move.moveToGame);
            EXPECT_EQ(go.transform().position().y, 0.f) << "placed at (0, 0, z)";
        }
        vexa::Destroy(&go);
        Step();
    }
}

TEST_F(VolcanPartsTest, TheVolcanoMeshFacesOutwardsWithUvClimbingToTheRim) {
    vexa::GameObject& go = vexa::GameObject::Create("Volcan");
    go.AddComponent<vexa::MeshFilter>().SetMesh(MakeVolcanMesh());
    go.AddComponent<vexa::MeshCollider>();
    // From the side the slope is hit low on v; from above the crater is hit at the rim's v.
    vexa::RaycastHit side;
    ASSERT_TRUE(vexa::Physics3D::Raycast(vexa::Ray({0, 0.2f, -5}, {0, 0, 1}), side));
    EXPECT_NEAR(side.textureCoord.y, 0.2f, 0.05f);
    // The ray travels towards +z, so an outward-facing slope must have a normal pointing back
    // along -z.
    EXPECT_LT(side.normal.z, 0.f);
    vexa::RaycastHit top;
    ASSERT_TRUE(vexa::Physics3D::Raycast(vexa::Ray({0, 5, 0}, {0, -1, 0}), top));
    EXPECT_NEAR(top.point.y, 0.84f, 0.01f);
    EXPECT_EQ(top.textureCoord.y, 1.f);
    // Seen from below (inside) nothing faces the ray.
    vexa::RaycastHit inside;
    // The ray starts inside the cone. A hit here would mean that the triangles are wound the wrong
    // way round.
    EXPECT_FALSE(vexa::Physics3D::Raycast(vexa::Ray({0, 0.3f, 0}, {1, 0, 0}), inside));
}

}  // namespace
}  // namespace pombo
