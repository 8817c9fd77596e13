// The lava lamp's lava and the pipette drawn per pixel on the GL painter match their CPU pictures.
#include <gtest/gtest.h>

#include "chemistry/lavalamp/lava_lamp_looks.h"
#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_pipeta_collider.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "tests/engine/render/shader_effect_test_helpers.h"
#include "tests/support/engine_fixture.h"

namespace pombo::lavalamp {
namespace {

using vexa::Color;
using vexa::TexturePtr;

// Draws the lava and the pipette through their shaders and compares the pixels with pictures
// computed on the CPU by DrawLava and DrawPipette. Each test sets a material's properties under
// the names the game's own classes use, draws it at a fixed size, and lays the CPU picture over
// black before counting the pixels that differ. The looks are registered in SetUp, before a
// material is drawn. A change to one way of drawing needs the same change in the other, or the
// pictures drift apart.
struct LavaCase {
    const char* name;
    Color color;
    float speeds[4];
};

void PrintTo(const LavaCase& c, std::ostream* os) { *os << c.name; }

class LavaShaderTest : public vexa::testing::EngineTest, public ::testing::WithParamInterface<LavaCase> {
protected:
    void SetUp() override { RegisterLavaLampLooks(); }
};

TEST_P(LavaShaderTest, MatchesTheCpuPicture) {
    const LavaCase& c = GetParam();
    StepSeconds(1.3);  // the blobs away from where they start
    vexa::Material material(kLavaShader);
    material.SetColor(LL_Main::kMainColor, c.color);
    // The names and the speeds share an index, so a blob keeps its own speed in both pictures.
    for (int i = 0; i < 4; ++i) material.SetFloat(LL_Main::kLavaSpeedNames[i], c.speeds[i]);
    const TexturePtr drawn = vexa::testing::DrawEffect(material, 96, 264);
    ASSERT_NE(drawn, nullptr);
    // No step lies between the two drawings, so both see the same time and the blobs stand in the
    // same places.
    const TexturePtr expected = vexa::testing::OverBlack(*DrawLava(c.color, c.speeds, vexa::Time::time(), 96, 264));
    // Not one pixel may differ by more than the small tolerance.
    EXPECT_EQ(vexa::testing::PixelsOff(*drawn, *expected, 3), 0);
}

// One lamp has all speeds at zero. The other has four different ones, so two swapped speeds would
// show.
INSTANTIATE_TEST_SUITE_P(Lamps, LavaShaderTest,
                         ::testing::Values(LavaCase{"RedStill", Color::Red(), {0, 0, 0, 0}},
                                           LavaCase{"BlueMoving", Color(0.2f, 0.4f, 1.f, 1.f), {0.1f, 0.35f, 0.2f, 0.05f}}),
                         [](const ::testing::TestParamInfo<LavaCase>& info) { return info.param.name; });

struct FillCase {
    const char* name;
    float fill;
    Color liquid;
};

// Gives a failing case a readable name in the test output.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class PipetteShaderTest : public vexa::testing::EngineTest, public ::testing::WithParamInterface<FillCase> {
protected:
    void SetUp() override { RegisterLavaLampLooks(); }
};

TEST_P(PipetteShaderTest, MatchesTheCpuPicture) {
    const FillCase& c = GetParam();
    vexa::Material material(kPipetteShader);
    material.SetFloat(LL_PipetaCollider::kFillValue, c.fill);
    material.SetColor(LL_PipetaCollider::kColorsh, c.liquid);
    // DrawPipette takes no size, so the drawing has to match its picture's 64 by 256.
    const TexturePtr drawn = vexa::testing::DrawEffect(material, 64, 256);
    ASSERT_NE(drawn, nullptr);
    // The limit below is 64 * 256 / 200 = 81 pixels in whole numbers, about half a percent of the
    // picture.
    const TexturePtr expected = vexa::testing::OverBlack(*DrawPipette(c.fill, c.liquid));
    // Where the liquid meets the glass's soft frame the two blend a little differently.
    EXPECT_LE(vexa::testing::PixelsOff(*drawn, *expected, 6), 64 * 256 / 200);
}

// Both ends of the fill range, and one level with the liquid's surface inside the tube.
INSTANTIATE_TEST_SUITE_P(Fills, PipetteShaderTest,
                         ::testing::Values(FillCase{"Empty", 0.f, Color::Red()}, FillCase{"Half", 0.5f, Color::Green()},
                                           FillCase{"Full", 1.f, Color(0.4f, 0.2f, 0.9f, 1.f)}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pombo::lavalamp
