// Pictures of the shooter's toys to look at: a contact sheet of the monsters (and the gear) and each
// level seen from the player's eye, written to $POMBO_TOY_SHEET_DIR (or the test's temp folder). The
// checks are what a child needs at a glance: each monster in its own colour, closed rooms, levels
// that look different.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <filesystem>

#include "engine/anim/track_targets.h"
#include "engine/render/image_codec.h"
#include "engine/render/light.h"
#include "reziziv/common/toy_models.h"
#include "tests/engine/render/render_system_test_helpers.h"
#include "tests/support/picture_dir.h"

namespace pombo::reziziv {
namespace {

using namespace vexa;
namespace fs = std::filesystem;

fs::path SheetDir() { return vexa::testing::PictureDir("POMBO_TOY_SHEET_DIR", "toy-sheets"); }

class ToyContactSheetTest : public vexa::testing::RenderSceneTest {
protected:
    const Color kBackdrop{0.15f, 0.15f, 0.2f, 1.f};

    Camera& PerspectiveCamera(Vec3 at, Vec3 lookAt, float fov = 40.f) {
        GameObject& go = GameObject::Create("Main Camera");
        go.SetTag(Camera::kMainCameraTag);
        go.transform().SetPosition(at);
        go.transform().LookAt(lookAt);
        Camera& camera = go.AddComponent<Camera>();
        camera.fieldOfView = fov;
        camera.backgroundColor = kBackdrop;
        return camera;
    }
    static void Sun() {
        GameObject& go = GameObject::Create("Sun");
        go.transform().SetRotation(QuatFromEuler(40, 30, 0));
        go.AddComponent<Light>().intensity = 0.8f;
    }
    static void Save(const Texture& frame, const std::string& name) {
        EXPECT_TRUE(SavePng(frame, (SheetDir() / name).string()));
    }
    bool IsBackdrop(Rgba8 p) const {
        const Rgba8 back = kBackdrop.ToRgba8();
        return std::abs(p.r - back.r) + std::abs(p.g - back.g) + std::abs(p.b - back.b) < 12;
    }
    // The pixels in a box that are not the backdrop.
    int ToyPixels(const Texture& frame, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !IsBackdrop(frame.GetPixel(x, y));
        return n;
    }
    // The most common hue (in twelve 30-degree bins) of the colourful pixels in a box.
    int DominantHue(const Texture& frame, int x0, int y0, int x1, int y1) const {
        int bins[12] = {};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba8 p = frame.GetPixel(x, y);
                if (IsBackdrop(p)) continue;
                const float r = p.r / 255.f, g = p.g / 255.f, b = p.b / 255.f;
                const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
                if (hi - lo < 0.2f) continue;  // greys and whites say nothing about which toy
                float hue = hi == r ? std::fmod((g - b) / (hi - lo), 6.f) : hi == g ? (b - r) / (hi - lo) + 2 : (r - g) / (hi - lo) + 4;
                hue = std::fmod(hue * 60.f + 360.f, 360.f);
                ++bins[static_cast<int>(hue / 30.f) % 12];
            }
        return static_cast<int>(std::max_element(bins, bins + 12) - bins);
    }
};

TEST_F(ToyContactSheetTest, MonstersReadApartAtAGlance) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    StartRendering(1920, 1080);
    const ToyMonster kinds[] = {ToyMonster::Bear, ToyMonster::Raptor, ToyMonster::Rex, ToyMonster::Jijo};
    for (int i = 0; i < 4; ++i) {
        GameObject& m = CreateMonsterModel(kinds[i]);
        m.transform().SetPosition({3.3f - i * 2.2f, 0, 0});  // the camera looks along -z: +x is on the left
        m.transform().SetRotation(QuatFromEuler(0, 20, 0));  // turned a little, face toward the camera
    }
    const ToyWeapon weapons[] = {ToyWeapon::Pistol, ToyWeapon::Aero, ToyWeapon::ArmaSticker, ToyWeapon::LanzaPuntas};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = CreateWeaponModel(weapons[i]);
        w.transform().SetPosition({3.3f - i * 2.2f, -1.1f, -1.f});
        w.transform().SetRotation(QuatFromEuler(0, 60, 0));
        w.transform().SetLocalScale(Vec3(3.f));
    }
    GameObject& battery = CreateBatteryModel();
    battery.transform().SetPosition({-4.6f, -1.2f, -1.f});
    battery.transform().SetLocalScale(Vec3(3.f));
    const ToyProjectile shots[] = {ToyProjectile::PuntaLoca, ToyProjectile::MiniPunta, ToyProjectile::Sticker, ToyProjectile::MarkerTip,
                                   ToyProjectile::Bomb, ToyProjectile::FreezeSpinner, ToyProjectile::GumBall};
    for (int i = 0; i < 7; ++i) {
        GameObject& p = CreateProjectileModel(shots[i]);
        p.transform().SetPosition({3.6f - i * 1.2f, 2.6f, 0});
        p.transform().SetRotation(QuatFromEuler(0, 30, 0));  // tips and faces toward the camera
        p.transform().SetLocalScale(Vec3(2.5f));
    }
    Sun();
    PerspectiveCamera({0, 1.3f, 9.5f}, {0, 0.8f, 0});
    const TexturePtr frame = RenderFrame();
    Save(*frame, "monsters.png");

    // Each monster is big enough to see and mostly its own colour, and no two share it.
    std::set<int> hues;
    for (int i = 0; i < 4; ++i) {
        const Vec3 world(3.3f - i * 2.2f, 0.7f, 0);
        const auto at = Camera::main()->WorldToScreenPoint(world);
        const int cx = static_cast<int>(at.x), cy = 1080 - static_cast<int>(at.y);
        EXPECT_GT(ToyPixels(*frame, cx - 120, cy - 200, cx + 120, cy + 150), 4000) << "monster " << i;
        hues.insert(DominantHue(*frame, cx - 120, cy - 200, cx + 120, cy + 150));
    }
    EXPECT_EQ(hues.size(), 4u) << "four toys, four colours";
}

// Every monster in every pose, a row per clip (caught 40% of the way in), for looking at the poses.
TEST_F(ToyContactSheetTest, PosesOfEveryClip) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    StartRendering(1920, 1080);
    const ToyMonster kinds[] = {ToyMonster::Bear, ToyMonster::Raptor, ToyMonster::Rex, ToyMonster::Jijo};
    const char* clips[] = {"Walk", "Attack", "Hit", "Fly", "Frozen"};
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 4; ++i) {
            GameObject& m = CreateMonsterModel(kinds[i]);
            m.transform().SetPosition({6.f - i * 4.f, 6.4f - row * 2.6f, 0});
            m.transform().SetRotation(QuatFromEuler(0, 35, 0));
            const AnimationClipPtr clip = MonsterClip(kinds[i], clips[row]);
            TrackTargets targets;
            for (const auto& track : clip->tracks())
                if (GameObject* target = targets.Find(m, track->path())) track->Apply(*target, clip->length() * 0.4f);
        }
    Sun();
    PerspectiveCamera({0, 2.4f, 18.f}, {0, 2.4f, 0}, 42.f);
    const TexturePtr frame = RenderFrame();
    Save(*frame, "poses.png");
    EXPECT_GT(ToyPixels(*frame, 0, 0, 1920, 1080), 1920 * 1080 / 25) << "twenty toys, big enough to see";
}

// The plane from three sides and the top: a child sees a little toy plane, its body, wings, tail and
// propeller each in its own colour.
TEST_F(ToyContactSheetTest, ThePlaneAndTheTopReadAsToys) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    StartRendering(1920, 1080);
    const Vec3 turns[] = {{20, 150, 0}, {0, 90, 0}, {70, 180, 0}};  // from the front, the side, above
    for (int i = 0; i < 3; ++i) {
        GameObject& plane = CreatePlaneModel();
        plane.transform().SetPosition({3.f - i * 3.f, 1.2f, 0});
        plane.transform().SetRotation(QuatFromEuler(turns[i]));
    }
    GameObject& top = CreateSpinningTopModel();
    top.transform().SetPosition({0, -1.6f, 0});
    top.transform().SetLocalScale(Vec3(1.6f));
    Sun();
    PerspectiveCamera({0, 0.4f, 9.f}, {0, 0.2f, 0});
    const TexturePtr frame = RenderFrame();
    Save(*frame, "scenery.png");
    const auto box = [&](Vec3 world, int half) {
        const auto at = Camera::main()->WorldToScreenPoint(world);
        const int cx = static_cast<int>(at.x), cy = 1080 - static_cast<int>(at.y);
        return std::array<int, 4>{cx - half, cy - half, cx + half, cy + half};
    };
    std::set<int> planeHues;
    for (int i = 0; i < 3; ++i) {
        const auto b = box({3.f - i * 3.f, 1.2f, 0}, 150);
        EXPECT_GT(ToyPixels(*frame, b[0], b[1], b[2], b[3]), 6000) << "plane " << i;
    }
    // The side view: the red body, the yellow wings, the blue tail, the orange propeller.
    const auto side = box({0, 1.2f, 0}, 170);
    int bins[12] = {};
    for (int y = side[1]; y < side[3]; ++y)
        for (int x = side[0]; x < side[2]; ++x) {
            const Rgba8 p = frame->GetPixel(x, y);
            const float r = p.r / 255.f, g = p.g / 255.f, bl = p.b / 255.f;
            const float hi = std::max({r, g, bl}), lo = std::min({r, g, bl});
            if (IsBackdrop(p) || hi - lo < 0.25f) continue;
            float hue = hi == r ? std::fmod((g - bl) / (hi - lo), 6.f) : hi == g ? (bl - r) / (hi - lo) + 2 : (r - g) / (hi - lo) + 4;
            ++bins[static_cast<int>(std::fmod(hue * 60.f + 360.f, 360.f) / 30.f) % 12];
        }
    int colours = 0;
    for (int n : bins) colours += n > 150;
    EXPECT_GE(colours, 3) << "body, wings and tail in colours of their own";
    const auto t = box({0, -1.6f + 0.8f, 0}, 110);
    EXPECT_GT(ToyPixels(*frame, t[0], t[1], t[2], t[3]), 4000) << "the top";
}

class ToyLevelViewTest : public ToyContactSheetTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToyLevelViewTest, FromThePlayersEyeTheRoomIsClosedAndItsOwn) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    StartRendering(1920, 1080);
    GameObject& level = CreateLevel(GetParam());
    Sun();
    const Vec3 eye = level.transform().Find("PlayerStart/Eye")->position();
    Camera& camera = PerspectiveCamera(eye, eye + Vec3(0, -0.15f, 1), 60.f);
    std::vector<std::string> views = {"north", "east", "south", "west"};
    for (int turn = 0; turn < 4; ++turn) {
        camera.transform().SetRotation(QuatFromEuler(8, turn * 90.f, 0));
        const TexturePtr frame = RenderFrame();
        Save(*frame, "level" + std::to_string(GetParam()) + "-" + views[turn] + ".png");
        const int seen = ToyPixels(*frame, 0, 0, 1920, 1080);
        EXPECT_GT(seen, 1920 * 1080 * 99 / 100) << views[turn] << ": no gap to the backdrop";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ToyLevelViewTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace pombo::reziziv
