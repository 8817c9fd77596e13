/*
 * Checks a camera's mapping between world, viewport and screen space, its picking rays, box
 * culling, layer mask, main-camera choice and state dump. The fixture puts each test in an empty
 * scene on a portrait screen, and its helper turns a row of the camera table into a live camera.
 * The conversion tests place points in the camera's own space, carry them to world space through
 * its transform and compare the answers with each other. Separate tests pin hand-computed pixels,
 * so that errors which cancel out in a round trip still show.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance) {
    // The tolerance is a straight-line distance and includes its end, so one bound covers x, y and
    // z together.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct CameraCase {
    const char* name;
    bool orthographic;
    // Read according to the flag above: half the view's height in world units when orthographic,
    // otherwise the field of view in degrees.
    float sizeOrFov;
    Vec3 position;
    Vec3 euler;
    ViewportRect rect;
};

// Tests also pick rows by index (0 and 3 for known pixels, 2 for the corner rect, 1 and 4 for the
// dump), so add new rows at the end.
const CameraCase kCameras[] = {
    {"ortho at rest", true, 5.f, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
    {"ortho turned and moved", true, 3.f, {2, -1, 4}, {20, 135, 10}, {0, 0, 1, 1}},
    {"ortho in a corner rect", true, 7.f, {0, 3, -5}, {0, 0, 30}, {0.5f, 0.25f, 0.5f, 0.5f}},
    {"perspective at rest", false, 60.f, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
    {"perspective looking down", false, 45.f, {1, 8, -6}, {50, -30, 0}, {0, 0, 1, 1}},
    {"perspective wide in a rect", false, 100.f, {-3, 2, 1}, {-15, 200, 5}, {0.1f, 0.1f, 0.6f, 0.3f}},
};

// The screen orientation is static state that outlives a test, so it is put back to portrait both
// before and after each one. The pixel numbers in the tests rely on that.
class CameraTest : public testing::EngineTest {
protected:
    void SetUp() override {
        Screen::SetOrientation(ScreenOrientation::Portrait);
        engine().CreateEmptyScene("Cameras");
    }
    void TearDown() override { Screen::SetOrientation(ScreenOrientation::Portrait); }

    // Builds an object posed as the row says and hands back a reference to its component. The clip
    // planes keep their defaults, and each call adds one more camera to the scene.
    Camera& Make(const CameraCase& c) {
        GameObject& go = GameObject::Create(c.name);
        go.transform().SetPosition(c.position);
        go.transform().SetEulerAngles(c.euler);
        Camera& camera = go.AddComponent<Camera>();
        camera.orthographic = c.orthographic;
        // Only the field that fits the projection is written; the other keeps its default.
        if (c.orthographic) camera.orthographicSize = c.sizeOrFov;
        else camera.fieldOfView = c.sizeOrFov;
        camera.rect = c.rect;
        return camera;
    }
};

// Points in front of each camera, given in its own space so every case sees them.
const Vec3 kLocalPoints[] = {{0, 0, 5}, {1.5f, -2, 3}, {-4, 3, 20}, {0.2f, 0.1f, 0.5f}, {10, -10, 80}};

// Takes each point from world to screen and viewport and back, then repeats the projection by hand
// with the matrices.
TEST_F(CameraTest, WorldScreenViewportRoundTrips) {
    for (const CameraCase& c : kCameras) {
        Camera& camera = Make(c);
        for (const Vec3& local : kLocalPoints) {
            const Vec3 world = camera.transform().TransformPoint(local);
            const Vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.name << ": screen z is the depth";
            // The allowed error grows with depth, since a small error on screen spreads with
            // distance: 0.003 at depth 0.5, but 0.162 at depth 80.
            EXPECT_TRUE(VecNear(camera.ScreenToWorldPoint(screen), world, 2e-3f * (1.f + local.z))) << c.name;
            const Vec3 viewport = camera.WorldToViewportPoint(world);
            EXPECT_TRUE(VecNear(camera.ViewportToWorldPoint(viewport), world, 2e-3f * (1.f + local.z))) << c.name;
            EXPECT_TRUE(VecNear(camera.ViewportToScreenPoint(viewport), screen, 1e-2f)) << c.name;

            // The matrices say the same as the point conversions.
            const Vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * Vec4(world, 1.f);
            // The divide by w gives the perspective shrinkage; under an orthographic projection w
            // stays 1 and nothing changes.
            const Vec3 ndc = Vec3(clip) / clip.w;
            // Normalized coordinates run from -1 to 1 and the viewport from 0 to 1, hence half
            // plus a half.
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f) << c.name;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f) << c.name;
            // Depth is expected in 0 to 1, not the -1 to 1 of classic OpenGL. This holds only for
            // points between the clip planes, so the local points must stay within them.
            EXPECT_GE(ndc.z, 0.f) << c.name;
            EXPECT_LE(ndc.z, 1.f) << c.name;
        }
    }
}

TEST_F(CameraTest, KnownPointsOnThePortraitScreen) {
    Camera& ortho = Make(kCameras[0]);
    // The screen's origin is at the bottom left with y upwards, in pixels; z is the distance ahead
    // of the camera.
    struct Expect {
        Vec3 world;
        Vec3 screen;
    };
    // 10 units of height over 1920 pixels: 192 pixels a unit, the centre at (540, 960).
    const Expect orthoPoints[] = {{{0, 0, 0}, {540, 960, 10}},
                                  {{0, 5, 0}, {540, 1920, 10}},
                                  {{-2.8125f, -5, 5}, {0, 0, 15}},
                                  {{1, -1, -2}, {732, 768, 8}}};
    // For the last point, one unit right and one down gives 540 + 192 = 732 and 960 - 192 = 768,
    // and from z = -10 to -2 is a depth of 8.
    for (const Expect& e : orthoPoints) EXPECT_TRUE(VecNear(ortho.WorldToScreenPoint(e.world), e.screen, 1e-2f));
    EXPECT_EQ(ortho.pixelWidth(), 1080);
    EXPECT_EQ(ortho.pixelHeight(), 1920);
    EXPECT_NEAR(ortho.aspect(), 1080.f / 1920.f, 1e-6f);

    // 90 degrees: at depth d the view is 2d high.
    CameraCase wide = kCameras[3];
    wide.sizeOrFov = 90.f;
    // With the camera at the origin and unturned, world z is the depth. At depth 4 the view is 8
    // high, or 240 pixels a unit, so y = -1 lands on 960 - 240 = 720.
    wide.position = Vec3(0.f);
    Camera& perspective = Make(wide);
    const Expect perspectivePoints[] = {{{0, 0, 4}, {540, 960, 4}}, {{0, 2, 2}, {540, 1920, 2}}, {{0, -1, 4}, {540, 720, 4}}};
    for (const Expect& e : perspectivePoints) EXPECT_TRUE(VecNear(perspective.WorldToScreenPoint(e.world), e.screen, 1e-2f));

    // Behind the camera: negative depth.
    EXPECT_LT(perspective.WorldToScreenPoint(Vec3(0, 0, -3)).z, 0.f);
}

TEST_F(CameraTest, LandscapeScreenAndTargetTextureSetThePixels) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The landscape screen is 1920 x 1080, so the rect starts at (960, 270) and covers 960 x 540
    // pixels.
    Camera& camera = Make(kCameras[2]);  // rect 0.5, 0.25, 0.5 x 0.5
    EXPECT_EQ(camera.pixelWidth(), 960);
    EXPECT_EQ(camera.pixelHeight(), 540);
    EXPECT_NEAR(camera.pixelRect().x, 960.f, 1e-3f);
    EXPECT_NEAR(camera.pixelRect().y, 270.f, 1e-3f);
    // A target texture takes the screen's place as the base for the rect, at once: 200 x 100 gives
    // a 100 x 50 area starting at (100, 25).
    camera.targetTexture = RenderTexture::Make(200, 100, "target");
    EXPECT_EQ(camera.pixelWidth(), 100);
    EXPECT_EQ(camera.pixelHeight(), 50);
    // The middle of the camera's view is the middle of its rectangle.
    const Vec3 centre = camera.ViewportToScreenPoint(Vec3(0.5f, 0.5f, 1.f));
    EXPECT_TRUE(VecNear(centre, Vec3(150, 50, 1), 1e-3f));
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPoint) {
    for (const CameraCase& c : kCameras) {
        Camera& camera = Make(c);
        for (const Vec3& local : kLocalPoints) {
            const Vec3 world = camera.transform().TransformPoint(local);
            // Dropping z leaves just the pixel, so the ray has to find the point again without
            // knowing its depth.
            const Ray ray = camera.ScreenPointToRay(Vec2(camera.WorldToScreenPoint(world)));
            EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f) << c.name;
            // The ray starts on the near plane and reaches the point ahead of it.
            EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-3f) << c.name;
            // As the direction has length 1, this dot product is the distance along the ray to the
            // spot nearest the point.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.f) << c.name;
            EXPECT_TRUE(VecNear(ray.GetPoint(along), world, 2e-3f * (1.f + local.z))) << c.name;
            // Orthographic rays are parallel, so the direction is the same at every pixel.
            if (c.orthographic) {
                EXPECT_TRUE(VecNear(ray.direction, camera.transform().forward(), 1e-5f)) << c.name;
            }
        }
    }
}

TEST_F(CameraTest, ViewportRayOfACentredPerspectiveCameraHitsTheGround) {
    // A camera 4 up, looking 45 degrees down: the centre ray meets y = 0 four units ahead.
    GameObject& go = GameObject::Create("cam");
    go.transform().SetPosition(Vec3(0, 4, 0));
    go.transform().SetEulerAngles(Vec3(45, 0, 0));
    Camera& camera = go.AddComponent<Camera>();
    const Ray ray = camera.ViewportPointToRay(Vec3(0.5f, 0.5f, 0.f));
    // Solves origin.y + t * direction.y = 0, so it does not matter how far along the ray its
    // origin lies.
    const float t = -ray.origin.y / ray.direction.y;
    EXPECT_TRUE(VecNear(ray.GetPoint(t), Vec3(0, 0, 4), 1e-3f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    // Made first and left untagged, so that age alone cannot make a camera the main one.
    GameObject& untagged = GameObject::Create("plain");
    untagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject& first = GameObject::Create("first");
    first.SetTag(Camera::kMainCameraTag);
    Camera& a = first.AddComponent<Camera>();
    GameObject& second = GameObject::Create("second");
    second.SetTag(Camera::kMainCameraTag);
    Camera& b = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a);

    a.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &b);
    second.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &a);
    // The result is checked after a step, by which time the destroyed object must be gone. The
    // other tagged camera is still on an inactive object, so no main camera remains.
    Destroy(&first);
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    // Only the untagged camera counts: one was destroyed and the other sits on an inactive object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

// At depth 10 the perspective view reaches 5.77 up and 3.25 sideways. A box at x = 3.5 of width 2
// starts at 2.5 and is seen; the orthographic view reaches 2.81 sideways, so one at x = 8 is not.
struct SightCase {
    const char* name;
    bool orthographic;
    Vec3 centre;  // in the camera's own space
    Vec3 size;
    bool seen;
};

// A 60 degree perspective (or size-5 orthographic) camera, near 0.3, far 100, on a portrait screen.
const SightCase kSights[] = {
    {"ahead", false, {0, 0, 10}, {1, 1, 1}, true},
    {"behind", false, {0, 0, -10}, {1, 1, 1}, false},
    {"straddling the near plane", false, {0, 0, 0}, {1, 1, 1}, true},
    {"around the camera", false, {0, 0, 0}, {50, 50, 50}, true},
    {"past the far plane", false, {0, 0, 120}, {2, 2, 2}, false},
    {"far out to the left", false, {-40, 0, 10}, {2, 2, 2}, false},
    {"touching the right edge", false, {3.5f, 0, 10}, {2, 2, 2}, true},
    {"above the top", false, {0, 20, 10}, {2, 2, 2}, false},
    {"one corner peeking in", false, {-4, 6.5f, 10}, {2, 2, 2}, true},
    {"ortho inside", true, {2, -3, 10}, {1, 1, 1}, true},
    {"ortho beside", true, {8, 0, 10}, {1, 1, 1}, false},
    {"ortho behind", true, {0, 0, -5}, {1, 1, 1}, false},
};

TEST_F(CameraTest, MaySeeDropsOnlyBoxesWhollyOutsideTheView) {
    for (const SightCase& c : kSights) {
        SCOPED_TRACE(c.name);
        Camera& camera = Make({c.name, c.orthographic, c.orthographic ? 5.f : 60.f, {1, 2, -3}, {15, 40, 0}, {0, 0, 1, 1}});
        camera.nearClipPlane = 0.3f;
        camera.farClipPlane = 100.f;
        // Built after the clip planes are set, so that the view takes in those values.
        const CameraView view(camera, Vec2(1080, 1920));
        // The box is axis-aligned in the world: carry the camera-space one there and take its hull,
        // which is at least as big, so only boxes chosen well outside may be dropped.
        const Bounds world = Bounds(c.centre, c.size).Transformed(view.cameraToWorld());
        EXPECT_EQ(view.MaySee(world), c.seen);
    }
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& camera = Make(kCameras[0]);
    camera.cullingMask = (1u << 0) | (1u << 5);
    EXPECT_TRUE(camera.RendersLayer(0));
    EXPECT_TRUE(camera.RendersLayer(5));
    EXPECT_FALSE(camera.RendersLayer(4));
    // Layers run from 0 to 31. Numbers outside must answer false, and shifting a 32-bit value by
    // them would be undefined in C++.
    EXPECT_FALSE(camera.RendersLayer(-1));
    EXPECT_FALSE(camera.RendersLayer(32));
}

TEST_F(CameraTest, DumpsTheLens) {
    Camera& ortho = Make(kCameras[1]);
    nlohmann::json state;
    ortho.DumpState(state);
    EXPECT_EQ(state["orthographic"], true);
    EXPECT_FLOAT_EQ(state["orthographicSize"].get<float>(), 3.f);
    // Asked with contains, because reading a missing key with [] on a non-const json object would
    // insert it.
    EXPECT_FALSE(state.contains("fieldOfView"));

    Camera& perspective = Make(kCameras[4]);
    nlohmann::json p;
    perspective.DumpState(p);
    EXPECT_EQ(p["orthographic"], false);
    EXPECT_FLOAT_EQ(p["fieldOfView"].get<float>(), 45.f);
}

}  // namespace
}  // namespace vexa
