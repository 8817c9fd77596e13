// The volcano's lava drawn per pixel on the GL painter matches the picture composed on the CPU.
#include <gtest/gtest.h>

#include "chemistry/volcano/volcan_lava_look.h"
#include "engine/render/material.h"
#include "tests/engine/render/shader_effect_test_helpers.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::Rgba8;
using vexa::Texture;
using vexa::TexturePtr;

constexpr int kSize = 32;

// A model, paint and mask that differ across the picture, so a texture turned around or a wrong
// threshold shows: the model a gradient, the paint a soft square, the mask brighter to the right.
struct Inputs {
    TexturePtr model = Texture::Make(kSize, kSize, {}, "model");
    TexturePtr paint = Texture::Make(kSize, kSize, {0, 0, 0, 0}, "paint");
    TexturePtr mask = Texture::Make(kSize, kSize, {}, "mask");
    Inputs() {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                model->SetPixel(x, y, {static_cast<uint8_t>(x * 8), 90, static_cast<uint8_t>(y * 8), 255});
                const uint8_t m = static_cast<uint8_t>(x * 8 + 4);
                mask->SetPixel(x, y, {m, m, m, 255});
                if (x >= 4 && x < 14 && y >= 2 && y < 20) paint->SetPixel(x, y, {0, 220, 40, static_cast<uint8_t>(y < 10 ? 255 : 120)});
            }
    }
};

struct DissolveCase {
    const char* name;
    float dissolve;
    Color lava;
    bool withPaint;
};

void PrintTo(const DissolveCase& c, std::ostream* os) { *os << c.name; }

class VolcanLavaShaderTest : public ::testing::TestWithParam<DissolveCase> {
protected:
    void SetUp() override { RegisterVolcanLavaEffect(); }
};

TEST_P(VolcanLavaShaderTest, MatchesTheComposedPicture) {
    const DissolveCase& c = GetParam();
    const Inputs in;
    vexa::Material material(VolcanLavaShader::kName);
    material.SetColor(Color::Clear());
    material.SetTexture(VolcanLavaShader::kMain, in.model);
    if (c.withPaint) material.SetMainTexture(in.paint);
    material.SetTexture(VolcanLavaShader::kDissolveTexture, in.mask);
    material.SetFloat(VolcanLavaShader::kDissolve, c.dissolve);
    material.SetColor(VolcanLavaShader::kLava, c.lava);

    const TexturePtr drawn = vexa::testing::DrawEffect(material, kSize, kSize);
    ASSERT_NE(drawn, nullptr);
    Texture expected;
    ComposeVolcanLava(*in.model, c.withPaint ? in.paint.get() : nullptr, in.mask.get(), c.dissolve, c.lava, expected);
    EXPECT_EQ(vexa::testing::PixelsOff(*drawn, expected, 3), 0);
    // The lava's front lies where the mask passes the dissolve: well right of it is all lava.
    if (c.dissolve < 0.9f) EXPECT_TRUE(vexa::ColorNear(drawn->GetPixel(kSize - 1, kSize / 2), c.lava.ToRgba8(), 2));
}

INSTANTIATE_TEST_SUITE_P(
    Dissolves, VolcanLavaShaderTest,
    ::testing::Values(DissolveCase{"NoLavaYet", VolcanLavaShader::kNoLava, Color::Red(), true},
                      DissolveCase{"HalfWayDown", 0.5f, Color::Red(), true},
                      DissolveCase{"AlmostAllLava", 0.01f, Color(1.f, 0.5f, 0.f, 1.f), true},
                      DissolveCase{"WithoutPaint", 0.3f, Color::Red(), false}),
    [](const ::testing::TestParamInfo<DissolveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pombo
