// The whole volcano played with fingers only: tablets in, on to the volcano, a model and a paint,
// the thermometer to the top, the eruption and its burnt ending, and back to the app from the menu.
#include <gtest/gtest.h>

#include "chemistry/volcano/volcan_lava_look.h"
#include "engine/core/time.h"
#include "engine/paint/paint_canvas.h"
#include "engine/ui/slider.h"
#include "tests/chemistry/volcano/volcan_test_fixture.h"

namespace pombo::testing {
namespace {

using vexa::Vec2;

// The share of the composed volcano picture showing exactly this colour.
float ShareOf(const vexa::Texture& picture, vexa::Rgba8 color) {
    int n = 0;
    for (const vexa::Rgba8& p : picture.pixels()) n += p == color;
    return static_cast<float>(n) / static_cast<float>(picture.pixels().size());
}

TEST_F(VolcanTest, APlayFromTheTabletsToTheMenuWithFingersOnly) {
    OpenVolcan();
    StepSeconds(2.0);

    // ---- four tablets: red, yellow, blue, red ----
    for (int n = 1; n <= 4; ++n) DropIntoVolcano(n);
    ASSERT_EQ(main().actualTablets, 4);
    EXPECT_EQ(main().tabletQuantity, (std::array<int, 3>{2, 1, 1}));
    EXPECT_EQ(ui().tabletCount->GetCurrentAnimatorStateInfo().name, "Disappear") << "nothing missing any more";
    const vexa::Color mix = main().combineColor;

    // ---- on to the volcano ----
    Tap("GoToVolcanSelection");
    StepSeconds(3.1);
    ASSERT_TRUE(Shown(main().volcanoPart));
    EXPECT_FALSE(Shown(main().tabletsPart));
    StepSeconds(2.0);

    Tap("NextTexture");
    StepSeconds(0.7);
    EXPECT_EQ(volcan().actualTexture, 1);
    Tap("PaintVolcan(0)");
    const Vec2 centre = ScreenOf("Volcan");
    Drag({centre + Vec2(-120, 20), centre + Vec2(120, 60)}, 0.05, 0.0);
    const vexa::TexturePtr paint = Get<vexa::PaintCanvas>("Volcan").paintTexture();
    EXPECT_GT(ShareOf(*paint, painter().brushColorsh[0].ToRgba8()), 0.005f) << "a green stroke";

    // ---- the thermometer to the top, then the eruption ----
    const Vec2 tube = ScreenOf("temperaturaSlider");
    Drag(tube + Vec2(-300, 0), tube + Vec2(500, 0), 0.3, 0.0);
    EXPECT_EQ(main().temperaturaSlider->value(), 1.f);
    Tap("FinishChangeTemp");
    EXPECT_TRUE(explode().started());
    EXPECT_FLOAT_EQ(explode().explodePower, 10.f);
    EXPECT_EQ(explode().explotionDuration, 8.f);
    EXPECT_FALSE(vexa::GameObject::Find("FinishChangeTemp")) << "the thermometer has gone";

    ASSERT_TRUE(StepUntil([&] { return explode().startLava; }, 400));
    EXPECT_EQ(sounds().musicTrack->clip(), sounds().punchTrack);
    StepSeconds(5.0);
    // The lava has run down the slopes in the tablets' colour.
    const vexa::SurfaceLook look = ResolveVolcanLava(*volcan().volcanMat);
    ASSERT_TRUE(look.texture);
    EXPECT_GT(ShareOf(*look.texture, mix.ToRgba8()), 0.05f);

    ASSERT_TRUE(StepUntil([&] { return ui().finishing(); }, 600));
    EXPECT_EQ(main().monito->GetCurrentAnimatorStateInfo().name, "Quemado");
    ASSERT_TRUE(StepUntil([&] { return Shown(ui().finalMessages[2]); }, 400));
    ASSERT_TRUE(StepUntil([&] { return ui().gameHasEnded; }, 400));
    EXPECT_TRUE(Shown(ui().menuUI));
    EXPECT_TRUE(Shown(ui().finishUIGO));

    // ---- back to the app ----
    const float played = vexa::Time::time();
    Tap("ReturnPombo");
    StepSeconds(0.3);
    EXPECT_NE(vexa::GameObject::Find("MenuStandIn"), nullptr);
    const auto events = ChemistryEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "VOL_FINALIZO");
    EXPECT_EQ(events[1].first, "VOL_RETURN_APPBASE");
    EXPECT_NEAR(events[1].second, played, 0.2f);
}

}  // namespace
}  // namespace pombo::testing
