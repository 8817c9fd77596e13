// The batteries as a child sees them from the player's eye: on each walker where they show beside its
// head, and a popped one glowing bright over its walker. The pictures go to $POMBO_TOY_SHEET_DIR (or
// the test's temp folder) for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/light.h"
#include "reziziv/enemies/tl_battery.h"
#include "reziziv/enemies/tl_walking_enemy.h"
#include "reziziv/scene/shooter_templates.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/picture_dir.h"

namespace pombo {
namespace {

using namespace vexa;
using reziziv::ToyMonster;
namespace fs = std::filesystem;

// Renders three walkers from a fixed eye and judges the pixels, so a battery hidden behind a body
// or a glow too faint to notice fails. Build has to run first, as the tests work on the walkers
// and the main camera it sets up. Each test then takes two pictures with Frame and compares them:
// batteries shown against hidden, or a popped battery before against during its glow. Both project
// a battery's place to the screen to know which pixels to read.
fs::path SheetDir() { return vexa::testing::PictureDir("POMBO_TOY_SHEET_DIR", "toy-sheets"); }

// The weights 3, 6 and 1 add up to 10, so the result stays within 0 to 255; pure green (0, 255, 0)
// gives 1530 / 10 = 153.
int Luma(Rgba8 p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

class BatteryLook : public testing::ShooterTest {
protected:
    // Bear, raptor and rex in a row five metres from the eye, facing it; no player, so they stand.
    void Build() {
        World([&] {
            GameObject& cam = GameObject::Create("Main Camera");
            // The tag marks this as the camera that the tests later fetch through Camera::main().
            cam.SetTag(Camera::kMainCameraTag);
            cam.transform().SetPosition({0, 1.6f, 0});
            cam.transform().LookAt({0, 1.0f, 5.5f});
            Camera& camera = cam.AddComponent<Camera>();
            camera.fieldOfView = 60.f;
            camera.backgroundColor = Color(0.15f, 0.15f, 0.2f, 1);
            GameObject& sun = GameObject::Create("Sun");
            sun.transform().SetRotation(QuatFromEuler(40, 150, 0));
            sun.AddComponent<Light>().intensity = 0.9f;
            const ToyMonster kinds[] = {ToyMonster::Bear, ToyMonster::Raptor, ToyMonster::Rex};
            const float xs[] = {0.8f, -1.0f, 0.f};
            const float zs[] = {4.5f, 4.5f, 7.f};
            for (int i = 0; i < 3; ++i) {
                GameObject& m = Instantiate(reziziv::MonsterTemplate(kinds[i]));
                m.transform().SetPosition({xs[i], 0, zs[i]});
                // The half turn faces the walker back toward the eye, and the rest follows its
                // sideways place: 192 degrees for the bear at 0.8, 165 for the raptor at -1, 180
                // for the rex.
                m.transform().SetRotation(QuatFromEuler(0, 180 + xs[i] * 15.f, 0));
                walkers.emplace_back(m.GetComponent<TL_WalkingEnemy>());
            }
        });
        for (auto& w : walkers) {
            ASSERT_TRUE(w);
            // Far above the hit of 4 used below, so the bear flinches without being defeated.
            w->health = 1e6f;
        }
        Step(2);
    }
    // Steps once first, so a change made just before the call has gone through a frame. A gtest
    // ASSERT cannot be used in a function that returns a value, so a null picture is returned and
    // the caller has to check it.
    TexturePtr Frame(const std::string& name) {
        Step();
        TexturePtr frame = Screenshot();
        EXPECT_NE(frame, nullptr);
        if (frame) EXPECT_TRUE(SavePng(*frame, (SheetDir() / name).string()));
        return frame;
    }
    void ShowBatteries(bool on) {
        for (auto& w : walkers)
            for (auto& b : w->baterias)
                if (b) b->gameObject().SetActive(on);
    }
    // The mean brightness of a small square around where the battery is drawn.
    int BrightnessAt(const Texture& frame, const TL_Battery& b) {
        const Vec3 at = Camera::main()->WorldToScreenPoint(b.transform().TransformPoint({0, 0.11f, 0}));
        // Screen y counts up from the bottom while picture rows count down from the top: at y =
        // 100 in a 720 high frame the row is 619.
        const int cx = static_cast<int>(at.x), cy = frame.height() - 1 - static_cast<int>(at.y);
        int sum = 0, n = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x)
                if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height()) sum += Luma(frame.GetPixel(x, y)), ++n;
        // Pixels beyond the frame's edge are left out of both sum and count; with none left the
        // result is 0 instead of a division by zero.
        return n ? sum / n : 0;
    }

    // In the order Build makes them: bear, raptor, rex. The glow test relies on the bear being
    // first.
    std::vector<Ref<TL_WalkingEnemy>> walkers;
};

TEST_F(BatteryLook, EveryWalkersBatteriesShowFromThePlayersEye) {
    Build();
    const TexturePtr with = Frame("batteries-on.png");
    ShowBatteries(false);
    const TexturePtr without = Frame("batteries-off.png");
    ShowBatteries(true);
    ASSERT_TRUE(with && without);
    for (auto& w : walkers) {
        // The pixels the batteries change around their walker.
        int changed = 0;
        for (auto& b : w->baterias) {
            const Vec3 at = Camera::main()->WorldToScreenPoint(b->transform().TransformPoint({0, 0.11f, 0}));
            const int cx = static_cast<int>(at.x), cy = with->height() - 1 - static_cast<int>(at.y);
            // An 81 by 81 window, 6561 pixels per battery. Where two windows overlap, a changed
            // pixel counts twice.
            for (int y = cy - 40; y <= cy + 40; ++y)
                for (int x = cx - 40; x <= cx + 40; ++x)
                    if (x >= 0 && y >= 0 && x < with->width() && y < with->height()) {
                        const Rgba8 a = with->GetPixel(x, y), c = without->GetPixel(x, y);
                        // The three channel differences are summed, and small shifts do not count:
                        // 10 in each channel gives 30 and is ignored, 11 in each gives 33 and
                        // counts.
                        changed += std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b) > 30 ? 1 : 0;
                    }
        }
        EXPECT_GT(changed, 1500) << w->gameObject().name() << ": its batteries are hidden behind it";
    }
}

TEST_F(BatteryLook, APoppedBatteryGlowsBrightOverItsWalker) {
    Build();
    TL_WalkingEnemy& bear = *walkers[0];
    bear.TakeDamage(4);
    Ref<TL_Battery> popped;
    ASSERT_TRUE(StepUntil(
        [&] {
            // A battery leaves its parent when it pops, so a null parent is what tells it from one
            // still carried.
            for (auto& b : bear.baterias)
                if (b && b->transform().parent() == nullptr) popped = b;
            return bool(popped);
        },
        30));
    StepSeconds(1.3);  // floated up, not glowing yet
    const TexturePtr before = Frame("battery-popped.png");
    ASSERT_TRUE(popped && before);
    const int dull = BrightnessAt(*before, *popped);
    // About 2.85 s after the pop: the glow starts at 1.5 s and lasts 1.5 s, so some nine tenths of
    // it have run.
    StepSeconds(1.55);  // near its full glow, about to burst
    ASSERT_TRUE(popped);
    const TexturePtr glowing = Frame("battery-glowing.png");
    ASSERT_TRUE(glowing);
    EXPECT_GT(BrightnessAt(*glowing, *popped), dull + 40) << "the glow reads bright";
    // Takes the time past 3 s, when the burst comes. This last picture is only for looking at; its
    // brightness is not compared.
    StepSeconds(0.2);
    Frame("battery-burst.png");
}

}  // namespace
}  // namespace pombo
