/*
 * Checks GLSL snippets registered by shader name, from registration to the pixels they produce.
 * The parameterised cases draw one effect straight onto a small painter through DrawEffect, with
 * no engine running, and test what a binding hands to its snippet. The render tests run the same
 * registry through a scene with a camera and a cube and read the screen back. Registrations are
 * shared by name and outlive a test body, so both fixtures remove theirs in TearDown.
 */
#include "engine/render/shader_effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/render/render_system_test_helpers.h"
#include "tests/engine/render/shader_effect_test_helpers.h"

namespace vexa {
namespace {

using testing::DrawEffect;

// Grey, more than the pixel tolerance away from the colours the render tests expect, so a frame
// where the cube is missing cannot pass.
constexpr Rgba8 kBackground{20, 20, 20, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// Four coloured quarters, top row first: red | green over blue | yellow.
TexturePtr Quarters() {
    TexturePtr t = Texture::Make(2, 2, {}, "quarters");
    t->SetPixel(0, 0, kRed);
    t->SetPixel(1, 0, kGreen);
    t->SetPixel(0, 1, kBlue);
    t->SetPixel(1, 1, kYellow);
    return t;
}

// One effect, what it binds and where its picture must show which colour.
struct InputCase {
    // Also becomes the suffix of the test's name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* name;
    const char* glsl;
    // Runs when the effect is bound to the material, before the quad is drawn.
    std::function<void(PaintEffect&)> bind;
    // Given to all the quad's vertices; it reaches the snippet as `tint`.
    Rgba8 vertexColor;
    Rgba8 topLeft, bottomRight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in InputCase's namespace;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class ShaderEffectInputTest : public ::testing::TestWithParam<InputCase> {
protected:
    // Runs after a failed ASSERT too, so the next case starts without this one's snippet under the
    // shared name.
    void TearDown() override { ShaderEffects::Unregister("Test/Inputs"); }
};

TEST_P(ShaderEffectInputTest, TheSnippetSeesWhatItsBindingSets) {
    const InputCase& c = GetParam();
    // Capturing `c` by reference is sound because the parameter outlives the test, and TearDown
    // drops the registration before that.
    ShaderEffects::Register("Test/Inputs", c.glsl, [&c](const Material&, PaintEffect& e) { c.bind(e); });
    const Material material("Test/Inputs");
    const TexturePtr frame = DrawEffect(material, 8, 8, c.vertexColor);
    ASSERT_NE(frame, nullptr);
    // Pixel 1 has its centre at 1.5 / 8 = 0.1875 of the width, before the first of two texel
    // centres at 0.25, and pixel 6 at 0.8125 lies past the second at 0.75. With clamped edges even
    // linear filtering gives an unmixed quarter there; pixels 3 and 4 could blend.
    EXPECT_TRUE(ColorNear(frame->GetPixel(1, 1), c.topLeft, 2)) << "top left";
    EXPECT_TRUE(ColorNear(frame->GetPixel(6, 6), c.bottomRight, 2)) << "bottom right";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ShaderEffectInputTest,
    ::testing::Values(
        InputCase{"MainTextureTimesTint", "vec4 Effect(vec2 uv, vec4 tint) { return texture(uMainTex, uv) * tint; }",
                  [](PaintEffect& e) { e.texture = Quarters(); }, Rgba8{255, 255, 255, 255}, kRed, kYellow},
        InputCase{"TintIsTheVertexColour", "vec4 Effect(vec2 uv, vec4 tint) { return texture(uMainTex, uv) * tint; }",
                  [](PaintEffect& e) { e.texture = nullptr; }, Rgba8{0, 128, 255, 255}, Rgba8{0, 128, 255, 255},
                  Rgba8{0, 128, 255, 255}},
        InputCase{"FloatUniform", "uniform float uLevel; vec4 Effect(vec2 uv, vec4 tint) { return vec4(uLevel, 0.0, 0.0, 1.0); }",
                  [](PaintEffect& e) { e.SetFloat("uLevel", 0.5f); }, Painter::kNoTint, Rgba8{128, 0, 0, 255},
                  Rgba8{128, 0, 0, 255}},
        InputCase{"ColourUniform", "uniform vec4 uPaint; vec4 Effect(vec2 uv, vec4 tint) { return uPaint; }",
                  [](PaintEffect& e) { e.SetColor("uPaint", Color::Blue()); }, Painter::kNoTint, kBlue, kBlue},
        InputCase{"ArrayUniform",
                  "uniform vec4 uPair[2]; vec4 Effect(vec2 uv, vec4 tint) { return uv.x < 0.5 ? uPair[0] : uPair[1]; }",
                  [](PaintEffect& e) {
                      // Array elements are set one by one under their indexed names. The left
                      // sample has uv.x = 0.1875 and picks element 0, the right one has 0.8125 and
                      // picks element 1.
                      e.SetVector("uPair[0]", {0, 1, 0, 1});
                      e.SetVector("uPair[1]", {1, 1, 0, 1});
                  },
                  Painter::kNoTint, kGreen, kYellow},
        // A second texture lies the same way round as the main one.
        InputCase{"SecondTextureSameWayUp",
                  "uniform sampler2D uOther; vec4 Effect(vec2 uv, vec4 tint) { return texture(uOther, uv); }",
                  [](PaintEffect& e) {
                      // Black main texture: if uOther were wired to the main texture's unit, the
                      // samples would be black instead of red and yellow.
                      e.texture = Texture::Make(1, 1, kBlack, "black");
                      e.SetTexture("uOther", Quarters());
                  },
                  Painter::kNoTint, kRed, kYellow},
        InputCase{"UnsetSamplerReadsClear",
                  "uniform sampler2D uMissing; vec4 Effect(vec2 uv, vec4 tint) { return texture(uMissing, uv) + vec4(0.0, 0.0, 1.0, 1.0); }",
                  [](PaintEffect& e) { e.SetTexture("uMissing", nullptr); }, Painter::kNoTint, kBlue, kBlue}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

class ShaderEffectRenderTest : public testing::RenderSceneTest {
protected:
    void TearDown() override {
        // Both names go from both registries whichever test ran, so Unregister also gets names
        // that were not registered or are already gone.
        for (const char* shader : {"Test/Level", "Test/Broken"}) {
            ShaderEffects::Unregister(shader);
            MaterialEffects::Unregister(shader);
        }
        RenderSceneTest::TearDown();
    }
    // Adds a camera as well as the cube, so call it once per test. The cube sits at the origin,
    // which lands on (54, 96), the middle of the 108 x 192 painter.
    MeshRenderer& Cube(const std::string& shader) {
        AddOrthoCamera(Color::FromRgba8(kBackground));
        MeshRenderer& cube = AddPrimitive(PrimitiveType::Cube, "cube", Vec3(0, 0, 0), Color::White());
        cube.material().SetShader(shader);
        return cube;
    }
    static constexpr const char* kLevelGlsl = R"(uniform float uLevel;
vec4 Effect(vec2 uv, vec4 tint) { return uLevel >= 0.5 ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(1.0, 1.0, 0.0, 1.0); })";
    // Carries the material's `_Level` into the snippet's `uLevel`, which switches from yellow to
    // green at 0.5.
    static void BindLevel(const Material& m, PaintEffect& e) { e.SetFloat("uLevel", m.GetFloat("_Level")); }
};

// With both registered, the shader draws (yellow or green), not the CPU look (red or blue).
TEST_F(ShaderEffectRenderTest, TheShaderDrawsInPlaceOfTheCpuLook) {
    StartRendering(108, 192);
    ShaderEffects::Register("Test/Level", kLevelGlsl, BindLevel);
    MaterialEffects::Register("Test/Level", [](const Material& m) {
        return SurfaceLook{m.GetFloat("_Level") >= 0.5f ? Color::Blue() : Color::Red(), nullptr};
    });
    MeshRenderer& cube = Cube("Test/Level");
    cube.material().SetFloat("_Level", 0.2f);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kYellow));
    // Only the material changes between the frames, so green shows that its value is bound anew
    // rather than kept from the first draw.
    cube.material().SetFloat("_Level", 0.9f);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kGreen));
}

TEST_F(ShaderEffectRenderTest, ARegisteredAgainEffectDrawsItsNewSnippet) {
    StartRendering(108, 192);
    ShaderEffects::Register("Test/Level", kLevelGlsl, BindLevel);
    MeshRenderer& cube = Cube("Test/Level");
    cube.material().SetFloat("_Level", 0.9f);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kGreen));
    // Same name, new source: a program cached by name alone would stay green. The new snippet has
    // no `uLevel`, yet BindLevel still sets it, so setting a uniform the program lacks must do no
    // harm.
    ShaderEffects::Register("Test/Level", "vec4 Effect(vec2 uv, vec4 tint) { return vec4(0.0, 0.0, 1.0, 1.0); }", BindLevel);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kBlue));
    ShaderEffects::Unregister("Test/Level");
    // The material still names the shader, but with no effect registered the cube shows its own
    // white.
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), Rgba8{255, 255, 255, 255}));
}

TEST_F(ShaderEffectRenderTest, ABrokenSnippetIsLoggedOnceAndDrawsThePlainTexturedMaterial) {
    StartRendering(108, 192);
    // Drops earlier entries so that the count at the end covers this test alone.
    Log::Clear();
    // Line 2 uses a name nobody declared.
    ShaderEffects::Register("Test/Broken", "vec4 Effect(vec2 uv, vec4 tint) {\n    return texture(uMainTex, uv) * undeclaredTint;\n}\n",
                            nullptr);
    MeshRenderer& cube = Cube("Test/Broken");
    // Red can only come from this texture, as the cube's own colour is white.
    cube.material().SetMainTexture(Texture::Make(4, 4, kRed, "red"));
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed));
    // The second frame matters for the count below: compiling the broken snippet again on each
    // draw would log it twice.
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed));
    EXPECT_TRUE(Log::Contains("Shader 'Test/Broken' (fragment) line 2:", LogLevel::Error));
    int logged = 0;
    // Adds 1 for each entry naming the shader, whatever its level, so an extra warning would fail
    // the test too.
    for (const LogEntry& entry : Log::Entries()) logged += entry.text.find("Test/Broken") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace vexa
