/*
 * Renders small scenes into a painter and reads pixels back, to pin down what ends up on the
 * screen: visibility, overlaps, light, camera rectangles and targets, canvases and captures. A
 * test starts rendering, adds cameras and objects, renders a frame and probes points whose colour
 * follows from simple arithmetic. The orthographic view is 10 units high, so a unit is 192 pixels
 * on the 1080 x 1920 screen and 19.2 on a 108 x 192 painter. The camera looks along +z, so a
 * smaller z is nearer. Several tests change the scene and render again, so their later checks rest
 * on the state left by earlier steps.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen_capture.h"
#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa {
namespace {

using testing::RenderSceneTest;
using testing::ToRgba8;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
// A half green that no object here is drawn in, so a pixel of it means that nothing covered that
// spot.
const Color kBackground(0.f, 0.5f, 0.f, 1.f);

class RenderSystemTest : public RenderSceneTest {};

TEST_F(RenderSystemTest, HeadlessFrameShowsSpriteCubeAndBackground) {
    StartRendering();
    AddOrthoCamera(kBackground);
    AddSprite("red", Vec3(0, 0, 0), Color::Red());
    AddPrimitive(PrimitiveType::Cube, "cube", Vec3(1.5f, 0, 0), Color::Blue());
    const TexturePtr frame = RenderFrame();
    ASSERT_EQ(frame->width(), 1080);
    ASSERT_EQ(frame->height(), 1920);
    const Rgba8 background = ToRgba8(kBackground);
    struct Probe {
        Vec3 world;
        Rgba8 color;
    };
    // Probes sit just inside and outside the edges. The one-unit sprite ends at x = 0.5, so 0.45
    // is red and 0.55 is not; the cube spans 1 to 2, so 1.95 is blue and 2.05 is not. The view is
    // 1080 / 192 = 5.625 units wide, which puts -2.7 just inside its left edge.
    const Probe probes[] = {
        {{0, 0, 0}, kRed},          {{0.45f, 0.45f, 0}, kRed}, {{0.55f, 0, 0}, background}, {{1.5f, 0, 0}, kBlue},
        {{1.95f, -0.45f, 0}, kBlue}, {{2.05f, 0, 0}, background}, {{0, 4.9f, 0}, background}, {{-2.7f, -4.9f, 0}, background},
    };
    for (const Probe& p : probes) EXPECT_TRUE(PixelNear(*frame, PainterPoint(p.world), p.color)) << p.world.x << "," << p.world.y;
    EXPECT_EQ(render_->lastFrameStats().cameras, 1);
    // The cube seen straight on shows one face: two triangles, plus the sprite's two.
    EXPECT_EQ(render_->lastFrameStats().triangles, 4u);
}

TEST_F(RenderSystemTest, SmallerHeadlessPainterShowsTheSameScreenScaledDown) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddSprite("red", Vec3(0, 0, 0), Color::Red());
    AddPrimitive(PrimitiveType::Cube, "cube", Vec3(1.5f, 0, 0), Color::Blue());
    const TexturePtr frame = RenderFrame();
    ASSERT_EQ(frame->width(), 108);
    // PainterPoint gives pixels of the 1080 x 1920 screen, so a tenth of them fits this painter: x
    // = 1.5 becomes (540 + 1.5 * 192) / 10 = 82.8.
    for (const auto& [world, color] : std::vector<std::pair<Vec3, Rgba8>>{
             {{0, 0, 0}, kRed}, {{1.5f, 0.3f, 0}, kBlue}, {{0.75f, 0, 0}, ToRgba8(kBackground)}, {{0, -3, 0}, ToRgba8(kBackground)}})
        EXPECT_TRUE(PixelNear(*frame, PainterPoint(world) / 10.f, color)) << world.x << "," << world.y;
}

TEST_F(RenderSystemTest, DirectionalLightsShadeMeshesWithLambertAndAmbient) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddPrimitive(PrimitiveType::Cube, "cube", Vec3(0, 0, 0), Color::White());
    GameObject& lightObject = GameObject::Create("light");
    Light& light = lightObject.AddComponent<Light>();
    struct LightCase {
        const char* name;
        bool enabled;
        Vec3 euler;  // the light shines along its +z
        float intensity;
        Color ambient;
        int expected;  // each channel of the cube's front face (normal -z)
    };
    // Expected values are ambient plus intensity times the cosine, capped at 1 and multiplied by
    // 255: 0.4 + 0.5 = 0.9 gives 229.5, so 230; 0.4 + 0.3 gives 178.5, so 179. A light behind the
    // face adds nothing, which leaves 0.4 * 255 = 102. With no enabled light the cube keeps its
    // full colour and ambient is not applied.
    const LightCase cases[] = {
        {"no light: unlit", false, {0, 0, 0}, 1.f, RenderSystem::kDefaultAmbient, 255},
        {"head on, saturated", true, {0, 0, 0}, 1.f, RenderSystem::kDefaultAmbient, 255},
        {"at 60 degrees", true, {0, 60, 0}, 1.f, RenderSystem::kDefaultAmbient, 230},   // 0.4 + cos 60
        {"dimmer", true, {0, 0, 0}, 0.3f, RenderSystem::kDefaultAmbient, 179},         // 0.4 + 0.3
        {"from behind: ambient", true, {0, 180, 0}, 1.f, RenderSystem::kDefaultAmbient, 102},
        {"from behind, darker ambient", true, {0, 180, 0}, 1.f, Color(0.2f, 0.2f, 0.2f, 1), 51},
    };
    // One light and one cube serve all rows, so each pass sets every value a row can change; one
    // left out would leak in from the row before.
    for (const LightCase& c : cases) {
        light.SetEnabled(c.enabled);
        lightObject.transform().SetEulerAngles(c.euler);
        light.intensity = c.intensity;
        render_->SetAmbientLight(c.ambient);
        const TexturePtr frame = RenderFrame();
        const Rgba8 v{static_cast<uint8_t>(c.expected), static_cast<uint8_t>(c.expected), static_cast<uint8_t>(c.expected), 255};
        EXPECT_TRUE(PixelNear(*frame, Vec2(54, 96), v, 2)) << c.name;
    }
}

// In front of the face, 2 units off its plane, the light fades linearly to its range: the face's
// middle is 2 away, head on, so it takes half the light (not the corners' dimmer light).
TEST_F(RenderSystemTest, PointLightsFadeWithDistance) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddPrimitive(PrimitiveType::Cube, "cube", Vec3(0, 0, 0), Color::White());
    GameObject& lightObject = GameObject::Create("bulb");
    Light& light = lightObject.AddComponent<Light>();
    light.type = LightType::Point;
    light.range = 4.f;
    render_->SetAmbientLight(Color::Black());
    lightObject.transform().SetPosition(Vec3(0, 0, -2.5f));
    const uint8_t lit = Color::ToByte(1.f - 2.f / 4.f);
    const TexturePtr near = RenderFrame();
    EXPECT_TRUE(PixelNear(*near, Vec2(54, 96), {lit, lit, lit, 255}, 2));
    // The face lies at z = -0.5, so the light is now 4.5 away, past its range of 4, and with black
    // ambient the cube turns black.
    lightObject.transform().SetPosition(Vec3(0, 0, -5));
    const TexturePtr far = RenderFrame();
    EXPECT_TRUE(PixelNear(*far, Vec2(54, 96), kBlack, 1));
}

TEST_F(RenderSystemTest, CameraWithTargetTextureFillsIt) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddSprite("red", Vec3(0, 0, 0), Color::Red());
    Camera& offscreen = AddOrthoCamera(Color::Yellow(), "Offscreen", false);
    offscreen.depth = 5;  // drawn before the screen cameras all the same
    // Leaves out layer 1, where the mirror sprite goes. Without this the camera would draw a
    // sprite that reads the very texture being written.
    offscreen.cullingMask = ~(1u << 1);
    const RenderTexturePtr target = RenderTexture::Make(64, 64, "mirror");
    offscreen.targetTexture = target;
    // A sprite on the screen showing the texture, on a layer the offscreen camera does not see.
    SpriteRenderer& mirror = AddSprite("mirror", Vec3(0, 3, 0), Color::White());
    mirror.sprite = Sprite::FromTexture(target->texture(), "mirror", 32.f);  // 2 x 2 units
    mirror.gameObject().transform().SetLocalScale(Vec3(1.f));
    mirror.gameObject().SetLayer(1);

    const uint64_t before = target->texture()->version();
    const TexturePtr frame = RenderFrame();
    EXPECT_NE(target->texture()->version(), before);
    const TexturePtr pixels = target->ReadPixels();
    const Rgba8 yellow = ToRgba8(Color::Yellow());
    // The target shows 10 units on 64 pixels, 6.4 a unit, so the red sprite covers about 29 to 35
    // around the middle and the clear colour fills the rest.
    EXPECT_TRUE(ColorNear(pixels->GetPixel(32, 32), kRed, 0));
    EXPECT_TRUE(ColorNear(pixels->GetPixel(2, 2), yellow, 0));
    EXPECT_TRUE(ColorNear(pixels->GetPixel(32, 2), yellow, 0));
    // The render texture's camera does not draw on the screen.
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0, -3, 0)) / 10.f, ToRgba8(kBackground)));
    // The screen shows the texture the same frame.
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0, 3, 0)) / 10.f, kRed, 4));
    // The mirror spans 2 units around (0, 3) and the red sprite is only 6.4 / 32 = 0.2 units
    // across in it, so this point near the mirror's corner shows the yellow clear colour.
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0.8f, 3.7f, 0)) / 10.f, yellow, 4));
    // ReadPixels is a copy.
    pixels->SetPixel(32, 32, kBlue);
    EXPECT_TRUE(ColorNear(target->texture()->GetPixel(32, 32), kRed, 0));
}

TEST_F(RenderSystemTest, SortingOrderThenDistanceDecideOverlaps) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    // Red covers x from -0.5 to 0.5 and blue from -0.2 to 0.8. The probe at 0.15 lies in the
    // overlap, -0.4 on red alone and 0.7 on blue alone.
    SpriteRenderer& red = AddSprite("red", Vec3(0, 0, 0), Color::Red());
    SpriteRenderer& blue = AddSprite("blue", Vec3(0.3f, 0, 0), Color::Blue());
    struct SortCase {
        const char* name;
        int redOrder, blueOrder;
        float redZ, blueZ;
        Rgba8 onTop;
    };
    // Sorting order is compared first, then distance, then the order of adding. In the third row
    // red is 5 units farther away and still wins by its order; in the last one everything ties and
    // blue, added second, covers red.
    const SortCase cases[] = {
        {"higher order on top", 1, 0, 0, 0, kRed},
        {"higher order on top, the other way", -2, 3, 0, 0, kBlue},
        {"order beats distance", 1, 0, 5, 0, kRed},
        {"same order: nearer on top", 0, 0, -1, 1, kRed},
        {"same order: nearer on top, the other way", 0, 0, 2, 0, kBlue},
        {"same order and depth: later one on top", 0, 0, 0, 0, kBlue},
    };
    for (const SortCase& c : cases) {
        red.SetSortingOrder(c.redOrder);
        blue.SetSortingOrder(c.blueOrder);
        red.transform().SetPosition(Vec3(0, 0, c.redZ));
        blue.transform().SetPosition(Vec3(0.3f, 0, c.blueZ));
        const TexturePtr frame = RenderFrame();
        EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0.15f, 0, 0)) / 10.f, c.onTop)) << c.name;
        // Outside the overlap each still shows.
        EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(-0.4f, 0, 0)) / 10.f, kRed)) << c.name;
        EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0.7f, 0, 0)) / 10.f, kBlue)) << c.name;
    }
}

TEST_F(RenderSystemTest, MeshesAndSpritesShareTheDepthOrder) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddPrimitive(PrimitiveType::Cube, "cube", Vec3(0, 0, 0), Color::Blue());
    // The cube reaches from z = -0.5 to 0.5, so the sprite at -1 is in front of its near face and
    // at 1 behind its far one. No sorting order is set, which leaves distance to decide.
    SpriteRenderer& sprite = AddSprite("red", Vec3(0, 0, -1), Color::Red(), 0.5f);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed)) << "in front of the cube";
    sprite.transform().SetPosition(Vec3(0, 0, 1));
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kBlue)) << "behind the cube";
}

TEST_F(RenderSystemTest, CamerasDrawByDepthIntoTheirRectangles) {
    StartRendering(108, 192);
    Camera& right = AddOrthoCamera(Color::Black(), "right", false);
    right.rect = {0.5f, 0.f, 0.5f, 1.f};
    right.clearFlags = CameraClearFlags::Depth;  // nothing clears the right half
    // An empty mask draws no object, so anything seen in the right half has spilled over from the
    // left camera.
    right.cullingMask = 0;
    right.depth = 1;
    Camera& left = AddOrthoCamera(Color::Red(), "left", false);
    left.rect = {0.f, 0.f, 0.5f, 1.f};
    left.depth = 0;
    AddSprite("wide", Vec3(0, 0, 0), Color::White(), 4.f);
    const TexturePtr frame = RenderFrame();
    // The left camera's view is 2.8 units wide: the sprite fills it across but stops at its edge.
    EXPECT_TRUE(PixelNear(*frame, Vec2(10, 96), kWhite));
    EXPECT_TRUE(PixelNear(*frame, Vec2(52, 96), kWhite));
    // Row 10 is (96 - 10) / 19.2 = 4.5 units above the centre, past the sprite's 2, so the left
    // camera's clear colour shows.
    EXPECT_TRUE(PixelNear(*frame, Vec2(10, 10), kRed));
    // Past the left camera's edge its sprite is cut off: the right half stays as the frame began.
    EXPECT_TRUE(PixelNear(*frame, Vec2(60, 96), kBlack));
    // The clear is held to the rectangle as well: no red reaches the right half.
    EXPECT_TRUE(PixelNear(*frame, Vec2(81, 10), kBlack));
}

TEST_F(RenderSystemTest, LaterCamerasDrawOverEarlierOnes) {
    StartRendering(108, 192);
    // The overlay is added first but has the higher depth, so creation order and camera depth
    // disagree and depth has to win.
    Camera& overlay = AddOrthoCamera(Color::Black(), "overlay", false);
    overlay.depth = 2;
    // Clearing depth alone keeps the base camera's picture. Clearing colour too would paint the
    // white sprite and the red background over with black.
    overlay.clearFlags = CameraClearFlags::Depth;
    overlay.cullingMask = 1u << 4;
    Camera& base = AddOrthoCamera(Color::Red(), "base", false);
    base.depth = -1;
    base.cullingMask = 1u << 0;
    AddSprite("hud", Vec3(0, 0, 5), Color::Blue()).gameObject().SetLayer(4);
    AddSprite("world", Vec3(0, 0, 0), Color::White(), 2.f);
    const TexturePtr frame = RenderFrame();
    // Nearer in the world, but the overlay camera draws it last.
    EXPECT_TRUE(PixelNear(*frame, Vec2(54, 96), kBlue));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0.8f, 0, 0)) / 10.f, kWhite));
    EXPECT_TRUE(PixelNear(*frame, Vec2(5, 5), kRed));
}

TEST_F(RenderSystemTest, CullingMaskHidesOtherLayers) {
    StartRendering(108, 192);
    Camera& camera = AddOrthoCamera(kBackground);
    AddSprite("layer3", Vec3(0, 0, 0), Color::Red()).gameObject().SetLayer(3);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed));
    // Layer n is bit n of the mask, so this keeps every layer but 3.
    camera.cullingMask = ~(1u << 3);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), ToRgba8(kBackground)));
}

TEST_F(RenderSystemTest, PerspectiveGroundReachingBehindTheCameraIsClipped) {
    StartRendering(108, 192);
    GameObject& go = GameObject::Create("eye");
    go.SetTag(Camera::kMainCameraTag);
    go.transform().SetPosition(Vec3(0, 1, 0));
    go.transform().SetEulerAngles(Vec3(10, 0, 0));
    Camera& camera = go.AddComponent<Camera>();
    camera.backgroundColor = Color::Black();
    // Two corners of the ground lie behind the eye, where dividing by depth would flip them to the
    // wrong side of the picture. The triangles must be cut in front of the eye first, and the
    // ground probes below fail if they are dropped whole instead.
    MeshRenderer& ground = AddPrimitive(PrimitiveType::Plane, "ground", Vec3(0, 0, 0), Color::Green());
    ground.transform().SetLocalScale(Vec3(10, 1, 10));  // 100 x 100, under and behind the camera
    const TexturePtr frame = RenderFrame();
    EXPECT_TRUE(PixelNear(*frame, Vec2(54, 188), {0, 255, 0, 255})) << "ground right under the view";
    EXPECT_TRUE(PixelNear(*frame, Vec2(5, 150), {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(*frame, Vec2(54, 5), kBlack)) << "sky";
    // Where the horizon falls: 10 degrees above the centre, tan(10) / tan(30) of the half height.
    const int horizon = 96 - static_cast<int>(96.f * std::tan(10.f * kDeg2Rad) / std::tan(30.f * kDeg2Rad));
    // tan 10 / tan 30 = 0.305, times 96 is 29.3, cut to 29: the horizon is row 67 and this probe
    // row 63, four rows up in the sky.
    EXPECT_TRUE(PixelNear(*frame, Vec2(54, horizon - 4), kBlack));
}

TEST_F(RenderSystemTest, RenderersOutsideTheViewCostNoTriangles) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddSprite("seen", Vec3(0, 0, 0), Color::Red());
    MeshRenderer& aside = AddPrimitive(PrimitiveType::Cube, "aside", Vec3(0, 0, 0), Color::Green());
    RenderFrame();
    const size_t both = render_->lastFrameStats().triangles;
    // Just past the right edge: near enough that clipping alone would still keep its triangles.
    aside.transform().SetPosition(Vec3(4.5f, 0, 0));
    const TexturePtr frame = RenderFrame();
    // The cube spans x from 4 to 5 while the view ends at 2.8, so it has to be dropped whole
    // before its triangles are counted.
    EXPECT_EQ(render_->lastFrameStats().triangles, 2u) << "the sprite alone; with the cube in view: " << both;
    EXPECT_TRUE(PixelNear(*frame, Vec2(54, 96), kRed));
}

TEST_F(RenderSystemTest, BackFacesAreSkippedUnlessDoubleSided) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    MeshRenderer& quad = AddPrimitive(PrimitiveType::Quad, "quad", Vec3(0, 0, 0), Color::Red());
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed));
    quad.transform().SetEulerAngles(Vec3(0, 180, 0));
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), ToRgba8(kBackground)));
    quad.material().SetDoubleSided(true);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed));
    // A mirroring scale turns the winding around with it: still facing the camera.
    quad.material().SetDoubleSided(false);
    // Undoes the half turn first, so that the mirroring is the one thing tested.
    quad.transform().SetEulerAngles(Vec3(0, 0, 0));
    quad.transform().SetLocalScale(Vec3(-1, 1, 1));
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed));
}

TEST_F(RenderSystemTest, MaterialEffectsDecideTheDrawnColour) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    // The effect is looked up by the material's shader name and run again when a frame is drawn,
    // so a changed _Level shows in the next frame without registering anew.
    MaterialEffects::Register("Test/Level", [](const Material& m) {
        return SurfaceLook{m.GetFloat("_Level") >= 0.5f ? Color::Blue() : Color::Red(), nullptr};
    });
    MeshRenderer& cube = AddPrimitive(PrimitiveType::Cube, "cube", Vec3(0, 0, 0), Color::White());
    cube.material().SetShader("Test/Level");
    cube.material().SetFloat("_Level", 0.2f);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kRed));
    cube.material().SetFloat("_Level", 0.9f);
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kBlue));
    // The registry is not tied to the test, so an entry left in it would reach later ones. A
    // shader name with no effect falls back to the material's own white.
    MaterialEffects::Unregister("Test/Level");
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kWhite));
}

TEST_F(RenderSystemTest, LocatorFindsRendererCentresSeenByTheMainCamera) {
    StartRendering(108, 192);
    Camera& camera = AddOrthoCamera(kBackground);
    SpriteRenderer& sprite = AddSprite("sprite", Vec3(1, 2, 0), Color::Red());
    // A mesh whose vertices sit one unit above its object.
    GameObject& raised = GameObject::Create("raised");
    raised.transform().SetPosition(Vec3(-1, 0, 0));
    MeshPtr mesh = Primitives::Cube();
    std::vector<Vec3> vertices = mesh->vertices();
    // The object sits at y = 0 but its mesh is now centred on y = 1, so the expected point tells
    // the renderer's centre from the object's position.
    for (Vec3& v : vertices) v.y += 1.f;
    mesh->SetVertices(vertices);
    raised.AddComponent<MeshFilter>().SetMesh(mesh);
    raised.AddComponent<MeshRenderer>();
    GameObject& plain = GameObject::Create("plain");
    plain.transform().SetPosition(Vec3(0, -1, 3));
    // Stands for a UI element: a transform that says it is a rectangle is not located through the
    // main camera, so CenterOf gives nothing for it.
    struct RectLike : Transform {
        bool isRect() const override { return true; }
    };
    GameObject& element = GameObject::CreateWith<RectLike>("element");

    struct Located {
        const GameObject* object;
        std::optional<Vec2> at;
    };
    // Points are in the 1080 x 1920 screen with y upwards, whatever the painter's size. The sprite
    // at (1, 2) is at 540 + 192 = 732 and 960 + 384 = 1344; the raised mesh, centred on (-1, 1),
    // is at 348 and 1152. The plain object has no renderer, so its own position counts.
    const Located cases[] = {{&sprite.gameObject(), Vec2(732, 1344)},
                             {&raised, Vec2(348, 1152)},
                             {&plain, Vec2(540, 768)},
                             {&element, std::nullopt}};
    for (const Located& c : cases) {
        const auto at = Screen::CenterOf(*c.object);
        ASSERT_EQ(at.has_value(), c.at.has_value()) << c.object->name();
        if (at) {
            EXPECT_NEAR(at->x, c.at->x, 0.01f) << c.object->name();
            EXPECT_NEAR(at->y, c.at->y, 0.01f) << c.object->name();
        }
    }
    // Behind the camera, or with no main camera: not on screen.
    plain.transform().SetPosition(Vec3(0, 0, -20));
    EXPECT_FALSE(Screen::CenterOf(plain).has_value());
    camera.gameObject().SetTag("Untagged");
    EXPECT_FALSE(Screen::CenterOf(sprite.gameObject()).has_value());
}

TEST_F(RenderSystemTest, CanvasHooksDrawWorldCanvasesInTheSceneAndScreenOnesOnTop) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    SpriteRenderer& sprite = AddSprite("sprite", Vec3(0, 0, 0), Color::Red(), 2.f, 1);
    const auto quad = [](Vec2 lo, Vec2 hi, float z, Rgba8 color) {
        UiBatch batch;
        const UiVertex a{{lo.x, lo.y, z}, {0, 0}, color}, b{{lo.x, hi.y, z}, {0, 1}, color}, c{{hi.x, hi.y, z}, {1, 1}, color},
            d{{hi.x, lo.y, z}, {1, 0}, color};
        batch.triangles = {a, b, c, a, c, d};
        return batch;
    };
    std::vector<CanvasDrawList> given(2);
    given[0].space = CanvasSpace::World;
    given[0].sortingOrder = 2;
    // Two overlapping elements at one depth: the later one stays on top.
    given[0].batches = {quad({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.f, kBlue), quad({0.f, -0.5f}, {0.5f, 0.f}, 0.f, kWhite)};
    given[1].space = CanvasSpace::Screen;
    int screenDraws = 0;
    size_t screenListsSeen = 0;
    // The first hook hands over the lists and is asked again for the next frame, so changing given
    // later takes effect there. The second gets all the lists, world ones included, and runs once
    // for this frame.
    render_->SetCanvasHooks([&] { return given; },
                            [&](Painter& painter, const std::vector<CanvasDrawList>& lists) {
                                ++screenDraws;
                                screenListsSeen = lists.size();
                                // In logical pixels even on this small painter.
                                painter.DrawQuad(nullptr, RectCorners(0, 0, 100, 100), {255, 255, 0, 255});
                            });
    const TexturePtr frame = RenderFrame();
    EXPECT_EQ(screenDraws, 1);
    EXPECT_EQ(screenListsSeen, 2u);
    // Order 2 puts the canvas over the sprite of order 1. Within it, the white quad covers the
    // lower right quarter of the blue one, while (0.8, 0.8) is outside the canvas but on the
    // sprite, which reaches 1.
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(-0.25f, 0.25f, 0)) / 10.f, kBlue));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0.25f, -0.25f, 0)) / 10.f, kWhite));
    EXPECT_TRUE(PixelNear(*frame, PainterPoint(Vec3(0.8f, 0.8f, 0)) / 10.f, kRed));
    EXPECT_TRUE(PixelNear(*frame, Vec2(5, 5), {255, 255, 0, 255}));
    // 100 logical pixels are 10 on this painter, so 5 is inside the yellow square and 12 outside
    // it.
    EXPECT_TRUE(PixelNear(*frame, Vec2(12, 12), ToRgba8(kBackground)));
    // Below the sprite's order, the canvas is covered.
    given[0].sortingOrder = 0;
    EXPECT_TRUE(PixelNear(*RenderFrame(), PainterPoint(Vec3(-0.25f, 0.25f, 0)) / 10.f, kRed));
    (void)sprite;
}

TEST_F(RenderSystemTest, UiDrawerRunsLastWithTheMainCameraProjection) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    // Four units wide and at order 100, the sprite would cover the middle if the drawer's quad
    // were sorted with the scene.
    AddSprite("sprite", Vec3(0, 0, 0), Color::Red(), 4.f, 100);
    std::optional<Vec2> projected, behind;
    render_->SetUiDrawer([&](Painter& painter, const RenderSystem::WorldToScreen& worldToScreen) {
        projected = worldToScreen(Vec3(1, 2, 0));
        behind = worldToScreen(Vec3(0, 0, -50));
        // In logical pixels, 490 to 590 by 910 to 1010, centred on the screen's middle at 540,
        // 960.
        painter.DrawQuad(nullptr, RectCorners(490, 910, 100, 100), kBlue);
    });
    const TexturePtr frame = RenderFrame();
    ASSERT_TRUE(projected.has_value());
    EXPECT_NEAR(projected->x, 732.f, 0.01f);
    EXPECT_NEAR(projected->y, 1344.f, 0.01f);
    EXPECT_FALSE(behind.has_value());
    EXPECT_TRUE(PixelNear(*frame, Vec2(54, 96), kBlue));
}

TEST_F(RenderSystemTest, ScreenCaptureWritesTheLastFrame) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddSprite("red", Vec3(0, 0, 0), Color::Red());
    Step();
    const TexturePtr shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(PixelNear(*shot, Vec2(54, 96), kRed));
    const std::string path = (std::filesystem::temp_directory_path() / "render_system_capture.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    const TexturePtr loaded = LoadImageFile(path);
    // Removed before the checks, since a failed ASSERT leaves the test at once and would leave the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->width(), shot->width());
    ASSERT_EQ(loaded->height(), shot->height());
    // PNG loses nothing, so the pixels must be equal exactly. This form of equal reads as many
    // pixels from shot as loaded has, which the size checks above make valid.
    EXPECT_TRUE(std::equal(loaded->pixels().begin(), loaded->pixels().end(), shot->pixels().begin()));

    Log::Clear();
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(Log::Contains("/nonexistent-folder/shot.png", LogLevel::Error));
}

TEST_F(RenderSystemTest, RetainedFrameSurvivesDrawingAfterTheFrame) {
    StartRendering(108, 192);
    AddOrthoCamera(kBackground);
    AddSprite("red", Vec3(0, 0, 0), Color::Red());
    // With retention on, ReadScreen gives the finished frame as it was kept; with it off, it reads
    // what the painter holds now, so the blue shows.
    render_->SetRetainLastFrame(true);
    Step();
    // What a window's present would do to its back buffer.
    painter_->BeginFrame(kBlue);
    EXPECT_TRUE(PixelNear(*render_->ReadScreen(), Vec2(54, 96), kRed));
    render_->SetRetainLastFrame(false);
    EXPECT_TRUE(PixelNear(*render_->ReadScreen(), Vec2(54, 96), kBlue));
}

TEST_F(RenderSystemTest, NothingToCaptureWithoutARenderSystem) {
    Log::Clear();
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(), nullptr);
    EXPECT_TRUE(Log::Contains("no render system", LogLevel::Error));
}

TEST_F(RenderSystemTest, NoCameraLeavesABlackScreen) {
    StartRendering(108, 192);
    AddSprite("red", Vec3(0, 0, 0), Color::Red());
    EXPECT_TRUE(PixelNear(*RenderFrame(), Vec2(54, 96), kBlack));
    EXPECT_EQ(render_->lastFrameStats().cameras, 0);
}

// A small scene kept as a picture: a perspective camera over a lit sphere and cube, a textured
// sprite, a line and a trail-free strip, on a 135 x 240 painter (the portrait screen / 8).
TEST_F(RenderSystemTest, SceneMatchesTheReferencePicture) {
    StartRendering(135, 240);
    GameObject& eye = GameObject::Create("eye");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition(Vec3(0, 2, -8));
    eye.transform().SetEulerAngles(Vec3(12, 0, 0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 50.f;
    camera.backgroundColor = Color(0.55f, 0.75f, 0.95f, 1.f);

    GameObject& sun = GameObject::Create("sun");
    sun.transform().SetEulerAngles(Vec3(40, 30, 0));
    sun.AddComponent<Light>().color = Color(1.f, 0.95f, 0.85f, 1.f);

    AddPrimitive(PrimitiveType::Plane, "ground", Vec3(0, -1, 0), Color(0.35f, 0.7f, 0.3f, 1.f));
    AddPrimitive(PrimitiveType::Sphere, "ball", Vec3(-1.2f, 0, 0), Color(0.9f, 0.3f, 0.2f, 1.f));
    MeshRenderer& box = AddPrimitive(PrimitiveType::Cube, "box", Vec3(1.3f, -0.2f, 0.5f), Color(0.3f, 0.4f, 0.9f, 1.f));
    box.transform().SetEulerAngles(Vec3(0, 35, 0));
    box.transform().SetLocalScale(Vec3(1.4f));

    // Four coloured quarters, so a wrong way up or around shows.
    TexturePtr quarters = Texture::Make(8, 8, {}, "quarters");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            quarters->SetPixel(x, y, y < 4 ? (x < 4 ? Rgba8{255, 0, 0, 255} : Rgba8{255, 255, 0, 255})
                                           : (x < 4 ? Rgba8{0, 0, 255, 255} : Rgba8{255, 255, 255, 255}));
    SpriteRenderer& sign = AddSprite("sign", Vec3(0, 2.2f, 1), Color::White());
    sign.sprite = Sprite::FromTexture(quarters, "quarters", 8.f);
    sign.transform().SetLocalScale(Vec3(1.2f));

    GameObject& wire = GameObject::Create("wire");
    LineRenderer& line = wire.AddComponent<LineRenderer>();
    line.SetPositions({{-3, 3.5f, 2}, {-1, 3, 2}, {1, 3.6f, 2}, {3, 3.2f, 2}});
    // Width and colour differ between the ends, so a line drawn from the wrong end would not
    // match.
    line.startWidth = 0.15f;
    line.endWidth = 0.05f;
    line.startColor = Color(1, 0.5f, 0, 1);
    line.endColor = Color(0.5f, 0, 1, 1);

    const TexturePtr frame = RenderFrame();
    const std::string reference = std::string(POMBO_TEST_DATA) + "/render/scene_reference.png";
    // With this variable set the frame is written as the new reference. The test then reports
    // itself skipped, since nothing was compared.
    if (std::getenv("POMBO_WRITE_RENDER_REFERENCE")) {
        ASSERT_TRUE(SavePng(*frame, reference));
        GTEST_SKIP() << "wrote " << reference;
    }
    const TexturePtr expected = LoadImageFile(reference);
    ASSERT_NE(expected, nullptr) << reference;
    ASSERT_EQ(expected->width(), frame->width());
    ASSERT_EQ(expected->height(), frame->height());
    // Rasterisers differ on which pixels an edge covers: a pixel may match its reference or one of
    // the reference's neighbours. Wrong colours, shapes moved by two pixels or more, or a picture
    // turned around still fail.
    constexpr int kTolerance = 6;
    // True when the pixel is close to one of the nine reference pixels around its own place.
    // Clamping keeps the search inside the picture: at x = 0 the column to the left becomes column
    // 0 again.
    auto matchesNearby = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ColorNear(frame->GetPixel(x, y), expected->GetPixel(std::clamp(x + dx, 0, expected->width() - 1),
                                                                         std::clamp(y + dy, 0, expected->height() - 1)),
                              kTolerance))
                    return true;
        return false;
    };
    int off = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x)
            if (!matchesNearby(x, y)) {
                // Reports the first five misses in full and only counts the others, so a wholly
                // wrong picture does not fill the log with 135 * 240 = 32400 messages.
                if (off++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << ToHex(frame->GetPixel(x, y)) << " vs " << ToHex(expected->GetPixel(x, y));
            }
    EXPECT_EQ(off, 0);
}

}  // namespace
}  // namespace vexa
