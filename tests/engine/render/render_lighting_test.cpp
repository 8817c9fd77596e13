// Meshes lit per pixel (Lambert from ambient, directional and point lights, an optional highlight),
// and alpha test.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/light.h"
#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;

// The orthographic camera's view is 10 units high on a 108 x 192 painter: 19.2 pixels a unit.
Vec2 PixelOf(Vec2 world) { return {54.f + world.x * 19.2f, 96.f - world.y * 19.2f}; }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
Rgba8 Grey(float v) { return {Byte(v), Byte(v), Byte(v), 255}; }

class RenderLightingTest : public RenderSceneTest {
protected:
    void Start(Color ambient) {
        StartRendering(108, 192).SetAmbientLight(ambient);
        AddOrthoCamera(Color::Black());
    }
    // A light at the origin's front, its +z (the way it shines) into the scene.
    Light& AddLight(LightType type, Vec3 position, float intensity = 1.f) {
        GameObject& go = GameObject::Create("light");
        go.transform().SetPosition(position);
        Light& light = go.AddComponent<Light>();
        light.type = type;
        light.intensity = intensity;
        return light;
    }
};

// A point light one unit in front of a big quad, reaching three units: every corner of the quad is
// out of its reach, so light taken at the vertices would leave it dark; per pixel it makes a bright spot.
TEST_F(RenderLightingTest, APointLightLightsTheMiddleOfABigQuad) {
    Start(Color::Black());
    MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, "wall", Vec3(0, 0, 0), Color::White());
    quad.transform().SetLocalScale(Vec3(8.f));
    AddLight(LightType::Point, Vec3(0, 0, -1)).range = 3.f;
    const TexturePtr frame = RenderFrame();
    for (const Vec2 at : {Vec2(0, 0), Vec2(2, 0), Vec2(0, -1.5f), Vec2(2.5f, 2.5f)}) {
        const Vec3 toLight = Vec3(0, 0, -1) - Vec3(at, 0.f);
        const float distance = glm::length(toLight);
        const float lambert = distance < 3.f ? (1.f / distance) * (1.f - distance / 3.f) : 0.f;
        EXPECT_TRUE(PixelNear(*frame, PixelOf(at), Grey(lambert), 3)) << at.x << "," << at.y;
    }
}

// A sphere of radius 3 under a light from the camera's side: Lambert says the brightness at a point
// is the ambient plus the light times the cosine between the normal and the light.
TEST_F(RenderLightingTest, ALitSphereFollowsLambert) {
    constexpr float kAmbient = 0.1f, kLight = 0.8f, kRadius = 3.f;
    Start(Color(kAmbient, kAmbient, kAmbient, 1.f));
    AddPrimitive(PrimitiveType::Sphere, "ball", Vec3(0, 0, 0), Color::White()).transform().SetLocalScale(Vec3(2 * kRadius));
    AddLight(LightType::Directional, Vec3(0, 0, -5), kLight);
    const TexturePtr frame = RenderFrame();
    for (const Vec2 at : {Vec2(0, 0), Vec2(1.8f, 0), Vec2(0, -2.4f), Vec2(-1.9f, 1.9f), Vec2(2.7f, 0)}) {
        const float cosine = std::sqrt(kRadius * kRadius - glm::dot(at, at)) / kRadius;
        EXPECT_TRUE(PixelNear(*frame, PixelOf(at), Grey(kAmbient + kLight * cosine), 6)) << at.x << "," << at.y;
    }
}

struct MaskCase {
    const char* name;
    uint32_t cullingMask;
    Rgba8 centre;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class LightMaskTest : public RenderLightingTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LightMaskTest, ALightShinesOnlyOnTheLayersOfItsMask) {
    Start(Color(0.2f, 0.2f, 0.2f, 1.f));
    MeshRenderer& ball = AddPrimitive(PrimitiveType::Sphere, "ball", Vec3(0, 0, 0), Color::White());
    ball.transform().SetLocalScale(Vec3(6.f));
    ball.gameObject().SetLayer(3);
    AddLight(LightType::Directional, Vec3(0, 0, -5), 0.5f).cullingMask = GetParam().cullingMask;
    EXPECT_TRUE(PixelNear(*RenderFrame(), PixelOf({0, 0}), GetParam().centre, 3));
}

INSTANTIATE_TEST_SUITE_P(Masks, LightMaskTest,
                         ::testing::Values(MaskCase{"ItsLayer", 1u << 3, Grey(0.7f)}, MaskCase{"Everything", ~0u, Grey(0.7f)},
                                           MaskCase{"OtherLayers", ~(1u << 3), Grey(0.2f)}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

struct SpecularCase {
    const char* name;
    float specular;
    Rgba8 centre;  // where the highlight is
    Rgba8 aside;   // well away from it: diffuse only
};

void PrintTo(const SpecularCase& c, std::ostream* os) { *os << c.name; }

class SpecularTest : public RenderLightingTest, public ::testing::WithParamInterface<SpecularCase> {};

TEST_P(SpecularTest, AHighlightShowsWhereTheLightReflectsToTheEye) {
    Start(Color::Black());
    MeshRenderer& ball = AddPrimitive(PrimitiveType::Sphere, "ball", Vec3(0, 0, 0), Color(0.5f, 0.5f, 0.5f, 1.f));
    ball.transform().SetLocalScale(Vec3(6.f));
    ball.material().SetFloat(Material::kSpecular, GetParam().specular);
    ball.material().SetFloat(Material::kShininess, 32.f);
    AddLight(LightType::Directional, Vec3(0, 0, -5), 1.f);
    const TexturePtr frame = RenderFrame();
    EXPECT_TRUE(PixelNear(*frame, PixelOf({0, 0}), GetParam().centre, 4));
    // cos = 0.8 there: the highlight is down to 0.8^32 of itself.
    EXPECT_TRUE(PixelNear(*frame, PixelOf({1.8f, 0}), GetParam().aside, 4));
}

INSTANTIATE_TEST_SUITE_P(Highlights, SpecularTest,
                         ::testing::Values(SpecularCase{"None", 0.f, Grey(0.5f), Grey(0.4f)},
                                           SpecularCase{"Half", 0.4f, Grey(0.9f), Grey(0.4f)}),
                         [](const ::testing::TestParamInfo<SpecularCase>& info) { return info.param.name; });

struct CutoffCase {
    const char* name;
    float cutoff;
    Rgba8 faint;  // the texture's faint half (alpha 0.3) over black
};

void PrintTo(const CutoffCase& c, std::ostream* os) { *os << c.name; }

class AlphaTestTest : public RenderLightingTest, public ::testing::WithParamInterface<CutoffCase> {};

TEST_P(AlphaTestTest, TexelsBelowTheCutoffAreDropped) {
    Start(Color::Black());
    TexturePtr halves = Texture::Make(2, 1, {255, 255, 255, 255}, "halves");
    halves->SetPixel(0, 0, {255, 255, 255, 77});
    MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, "leaf", Vec3(0, 0, 0), Color::White());
    quad.transform().SetLocalScale(Vec3(4.f));
    quad.material().SetMainTexture(halves);
    quad.material().SetFloat(Material::kCutoff, GetParam().cutoff);
    const TexturePtr frame = RenderFrame();
    EXPECT_TRUE(PixelNear(*frame, PixelOf({-1, 0}), GetParam().faint, 3));
    EXPECT_TRUE(PixelNear(*frame, PixelOf({1, 0}), Grey(1.f), 3));
}

INSTANTIATE_TEST_SUITE_P(Cutoffs, AlphaTestTest,
                         ::testing::Values(CutoffCase{"None", 0.f, Grey(77.f / 255.f)}, CutoffCase{"BelowTheTexel", 0.2f, Grey(77.f / 255.f)},
                                           CutoffCase{"AboveTheTexel", 0.5f, Grey(0.f)}),
                         [](const ::testing::TestParamInfo<CutoffCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vexa
