/*
 * Steps an engine frame by frame while shakes run on a main camera, and compares the camera with
 * its resting place plus the offsets the shaker reports. Shakes are started directly, through a
 * handle that can be told to fade, or indirectly by device vibrations that the shaker or the
 * feedback system picks up. A closing test checks the noise function by itself. Frame counts
 * matter throughout: 30 steps are half a second, so a duration in seconds times 60 gives the steps
 * it needs.
 */
#include "engine/fx/camera_shaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/fx/smooth_noise.h"
#include "engine/fx/vibration_feedback_system.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

// Sets up one tagged main camera. The headless flag belongs to the application and outlives a
// test, so it is saved and put back.
class CameraShakerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine().CreateEmptyScene("Shake");
        headlessBefore_ = Application::isHeadless();
        Application::SetHeadless(false);
        GameObject& go = GameObject::Create("Main Camera");
        go.SetTag(Camera::kMainCameraTag);
        go.transform().SetPosition(kRest);
        // A tilted rest pose shows up a shaker that returns the camera to zero rotation instead of
        // to where it was.
        go.transform().SetEulerAngles(Vec3(10, 0, 0));
        camera_ = &go.AddComponent<Camera>();
    }
    void TearDown() override { Application::SetHeadless(headlessBefore_); }

    static constexpr Vec3 kRest{0, 2, -10};
    // Compares with small tolerances, because adding an offset and taking it away again can leave
    // rounding errors.
    static bool AtRest(const Transform& t, Vec3 position, Vec3 euler) {
        return glm::length(t.position() - position) < 1e-5f && Angle(t.rotation(), QuatFromEuler(euler)) < 1e-3f;
    }

    Camera* camera_ = nullptr;
    bool headlessBefore_ = false;
};

TEST_F(CameraShakerTest, ShakeMovesTheCameraAndLeavesItAtRestWhenDone) {
    CameraShaker* shaker = CameraShaker::Instance();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(&shaker->gameObject(), &camera_->gameObject());
    EXPECT_EQ(CameraShaker::Instance(), shaker);  // one per camera
    // Fading in for 0.1 s and out for 0.5 s makes 0.6 s, or 36 frames. After the 30 frames below
    // it is still fading out; 20 more take it past the end.
    CameraShakeHandle shake = shaker->ShakeOnce(2.f, 10.f, 0.1f, 0.5f);
    float largest = 0, largestTurn = 0;
    for (int frame = 0; frame < 30; ++frame) {  // half a second: in and partly out
        Step();
        largest = std::max(largest, glm::length(shaker->positionOffset()));
        largestTurn = std::max(largestTurn, glm::length(shaker->rotationOffset()));
        // The bound works out at 0.54 units from the rest position.
        EXPECT_LT(glm::length(camera_->transform().position() - kRest), 2.f * 0.15f * 1.8f);
    }
    EXPECT_GT(largest, 0.02f);
    EXPECT_GT(largestTurn, 0.1f);
    EXPECT_EQ(shaker->activeShakeCount(), 1);
    EXPECT_EQ(shake->state(), CameraShakeState::FadingOut);
    Step(20);
    EXPECT_TRUE(shake->finished());
    EXPECT_EQ(shaker->activeShakeCount(), 0);
    // Exact zero is required here: a finished shake may not leave a tiny offset behind.
    EXPECT_EQ(shaker->positionOffset(), Vec3(0.f));
    EXPECT_EQ(shaker->rotationOffset(), Vec3(0.f));
    EXPECT_TRUE(AtRest(camera_->transform(), kRest, Vec3(10, 0, 0)));
}

TEST_F(CameraShakerTest, ShakesAtOnceAddUp) {
    CameraShaker& shaker = *CameraShaker::Instance();
    CameraShakeHandle a = shaker.ShakeOnce(1.f, 5.f, 0.f, 1.f);
    CameraShakeHandle b = shaker.ShakeOnce(3.f, 8.f, 0.2f, 1.f);
    bool bothMoved = false;
    // Twenty frames are a third of a second, well inside both shakes, so both still count as
    // active at the end.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        const Vec3 sum = a->lastPositionOffset() + b->lastPositionOffset();
        EXPECT_NEAR(glm::length(shaker.positionOffset() - sum), 0.f, 1e-6f);
        EXPECT_NEAR(glm::length(shaker.rotationOffset() - (a->lastRotationOffset() + b->lastRotationOffset())), 0.f, 1e-5f);
        EXPECT_NEAR(glm::length(camera_->transform().position() - (kRest + sum)), 0.f, 1e-5f);
        // Two zero offsets would also pass the sums above, so at least one frame must have both
        // shakes visibly moving.
        bothMoved |= glm::length(a->lastPositionOffset()) > 1e-4f && glm::length(b->lastPositionOffset()) > 1e-4f;
    }
    EXPECT_TRUE(bothMoved);
    EXPECT_NE(a->lastPositionOffset(), b->lastPositionOffset());  // their own noise
    EXPECT_EQ(shaker.activeShakeCount(), 2);
}

TEST_F(CameraShakerTest, CameraMovedDuringAShakeRestsWhereItWasMoved) {
    CameraShaker& shaker = *CameraShaker::Instance();
    shaker.ShakeOnce(1.f, 6.f, 0.f, 0.3f);
    Step(5);
    // The game moves the camera while an offset is applied. The new position must become the
    // resting place, without the offset being added to it or the old position coming back; the
    // untouched rotation stays.
    camera_->transform().SetPosition(Vec3(4, 0, -10));
    Step(40);
    EXPECT_EQ(shaker.activeShakeCount(), 0);
    EXPECT_TRUE(AtRest(camera_->transform(), Vec3(4, 0, -10), Vec3(10, 0, 0)));
}

TEST_F(CameraShakerTest, SustainedShakeHoldsUntilToldToFade) {
    CameraShaker& shaker = *CameraShaker::Instance();
    CameraShakeHandle hum = shaker.StartShake(1.f, 4.f, 0.1f);
    // Two seconds, far beyond the 0.1 s fade in, show that the shake does not end by itself.
    Step(120);
    EXPECT_EQ(hum->state(), CameraShakeState::Sustained);
    EXPECT_FLOAT_EQ(hum->currentFade(), 1.f);
    hum->StartFadeOut(0.2f);
    // The fade of 0.2 s takes 12 frames; three spare ones let the finished shake be removed.
    Step(15);
    EXPECT_EQ(shaker.activeShakeCount(), 0);
    EXPECT_TRUE(AtRest(camera_->transform(), kRest, Vec3(10, 0, 0)));
}

TEST_F(CameraShakerTest, DisablingMidShakePutsTheCameraBack) {
    CameraShaker& shaker = *CameraShaker::Instance();
    shaker.StartShake(3.f, 10.f, 0.f);
    Step(10);
    // Without a real displacement at this moment, the check after disabling would pass for a
    // shaker that restores nothing.
    ASSERT_GT(glm::length(camera_->transform().position() - kRest), 1e-4f);
    shaker.SetEnabled(false);
    // No step comes between, so the camera is put back within SetEnabled itself.
    EXPECT_TRUE(AtRest(camera_->transform(), kRest, Vec3(10, 0, 0)));
    EXPECT_EQ(shaker.activeShakeCount(), 0);
}

TEST_F(CameraShakerTest, VibrationShowsAsAShortShakeOnAWindowOnly) {
    CameraShaker& shaker = *CameraShaker::Instance();
    struct VibrateCase {
        bool headless;
        bool shakeOnVibrate;
        int expectedShakes;
    };
    // A shake needs both a window and the option; each of the other rows takes one of them away.
    const VibrateCase cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}};
    int vibrations = 0;
    for (const VibrateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "headless " << c.headless << " shakeOnVibrate " << c.shakeOnVibrate);
        Application::SetHeadless(c.headless);
        shaker.shakeOnVibrate = c.shakeOnVibrate;
        Step();
        Device::Vibrate();
        Device::Vibrate();  // two in one frame: one shake
        vibrations += 2;
        Step();
        // The count goes up by two per case even where no shake follows, so suppressing the
        // picture does not suppress the vibration.
        EXPECT_EQ(Device::vibrationCount(), vibrations);
        EXPECT_EQ(shaker.activeShakeCount(), c.expectedShakes);
        // One second lets the shake run out, so the next case starts with none active and the
        // camera at rest.
        Step(60);
        EXPECT_EQ(shaker.activeShakeCount(), 0);
        EXPECT_TRUE(AtRest(camera_->transform(), kRest, Vec3(10, 0, 0)));
    }
}

TEST_F(CameraShakerTest, FeedbackSystemGivesTheMainCameraAShakerAtTheFirstVibration) {
    VibrationFeedbackSystem::Install(engine());
    // Headless has to come first: the check for a null shaker works only while none has been
    // added, and the window pass adds one that stays.
    for (bool headless : {true, false}) {
        Application::SetHeadless(headless);
        Step();
        Device::Vibrate();
        Step();
        CameraShaker* shaker = camera_->GetComponent<CameraShaker>();
        if (headless) {
            EXPECT_EQ(shaker, nullptr);
            continue;
        }
        ASSERT_NE(shaker, nullptr);
        EXPECT_EQ(shaker->activeShakeCount(), 1);
        // The first shake must be over, so that a count of 1 afterwards belongs to the second
        // vibration alone. If the system and the shaker both answered, it would be 2.
        Step(60);
        Device::Vibrate();  // the shaker answers this one itself, once
        Step();
        EXPECT_EQ(shaker->activeShakeCount(), 1);
        EXPECT_EQ(camera_->gameObject().GetComponents<CameraShaker>().size(), 1u);
    }
}

TEST_F(CameraShakerTest, NoMainCameraNoShaker) {
    // Only the tag is removed, the camera stays, so the lookup is shown to go by tag.
    camera_->gameObject().SetTag("Untagged");
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
}

TEST(CameraShakerNoise, SmoothBoundedAndDifferentPerLane) {
    float lastValue = SmoothNoise(0.f, 3);
    float largest = 0;
    for (int i = 1; i <= 4000; ++i) {
        const float t = i * 0.005f;
        const float v = SmoothNoise(t, 3);
        EXPECT_LE(std::abs(v), 1.f);
        // The samples are 0.005 apart, so a change below 0.05 keeps the slope under 10 across the
        // range up to 20.
        EXPECT_LT(std::abs(v - lastValue), 0.05f) << "jumps at " << t;
        largest = std::max(largest, std::abs(v));
        lastValue = v;
    }
    // A function stuck near zero would pass the bound and the smoothness check, so some real swing
    // is demanded.
    EXPECT_GT(largest, 0.3f);
    EXPECT_NE(SmoothNoise(2.5f, 3), SmoothNoise(2.5f, 4));
    EXPECT_EQ(SmoothNoise(2.5f, 3), SmoothNoise(2.5f, 3));
}

}  // namespace
}  // namespace vexa
