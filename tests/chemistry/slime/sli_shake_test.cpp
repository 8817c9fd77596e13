// The shake stage: the 2.3 g threshold, the 0.1 s debounce, the Space key, what each shake does,
// the hint after a still second, and the way to the result after the 14th.
#include "engine/device/device.h"
#include "engine/fx/camera_shaker.h"
#include "tests/chemistry/slime/slime_test_fixture.h"

namespace pombo::testing {
namespace {

// Each test starts in the shake stage with 50 units in the glass and no colour added; the
// assertion makes sure that readings are being taken before any are fed in.
class SliShakeTest : public SlimeTest {
protected:
    void SetUp() override {
        OpenSlime();
        FinishSolutions(6, 4);
        Tap("ColorContinueBtn");
        ASSERT_TRUE(shake().checkAccelerometer);
    }
    // The whole reading lies on one axis, so the length of the vector equals the number given.
    void Accel(float g) { engine().input().SetAcceleration({g, 0.f, 0.f}); }
    // Gravity alone, a length of 1, is far below the threshold.
    void Rest() { engine().input().SetAcceleration({0.f, 0.f, -1.f}); }
    // The key goes down for one frame and its release is fed without a frame of its own, so
    // callers step once before pressing again.
    void PressSpace() {
        engine().input().FeedKey(vexa::Key::Space, true);
        Step();
        engine().input().FeedKey(vexa::Key::Space, false);
    }
};

TEST_F(SliShakeTest, AReadingCountsFromTwoPointThreeG) {
    Accel(2.2f);
    Step(10);
    EXPECT_EQ(shake().actualQuantity, 0);
    Accel(2.3f);
    // One frame only, since a reading that is held counts again once the 0.1 s window has passed.
    Step();
    EXPECT_EQ(shake().actualQuantity, 1);
    // The limit is inclusive: 2.2 gives nothing in ten frames, while exactly 2.3 counts at once.
    EXPECT_FLOAT_EQ(glm::length(shake().acceleration), 2.3f);
}

TEST_F(SliShakeTest, AShakeWithinATenthOfASecondOfACountedOneDoesNotCount) {
    Accel(3.f);
    Step();
    ASSERT_EQ(shake().actualQuantity, 1);
    // False means the window after a counted shake is still running.
    EXPECT_FALSE(shake().checkDelay);
    // Let go, then a new hard shake 0.03 to 0.08 s after the counted one: ignored.
    Rest();
    Step();
    Accel(3.f);
    // With the resting frame this makes five frames of 1/60 s, about 0.083 s after the counted
    // shake and so inside the window; the next 0.05 s carries it past 0.1 s.
    Step(4);
    EXPECT_EQ(shake().actualQuantity, 1);
    // Past the window the same reading counts again.
    StepSeconds(0.05);
    EXPECT_EQ(shake().actualQuantity, 2);
}

TEST_F(SliShakeTest, SpaceCountsAShakeEachTimeItGoesDown) {
    PressSpace();
    EXPECT_EQ(shake().actualQuantity, 1);
    Step();  // held: not again
    EXPECT_EQ(shake().actualQuantity, 1);
    PressSpace();
    EXPECT_EQ(shake().actualQuantity, 2);
}

TEST_F(SliShakeTest, EachShakeMovesThePipetteVibratesAndShakesTheCamera) {
    // The vibration counter is static and may already be above zero, so the test compares with a
    // starting value.
    const int vibrations = vexa::Device::vibrationCount();
    const float z = shake().pipeta->localPosition().z;
    for (int n = 0; n < 3; ++n) {
        PressSpace();
        // Each entry holds two things: x and y are the position, while z is the rotation angle and
        // not a depth. The pipette's own depth must stay as it was.
        const vexa::Vec3 want = shake().pipetaPos[static_cast<size_t>(n)];
        const vexa::Transform& pipette = *shake().pipeta;
        EXPECT_NEAR(pipette.localPosition().x, want.x, 1e-4f);
        EXPECT_NEAR(pipette.localPosition().y, want.y, 1e-4f);
        EXPECT_FLOAT_EQ(pipette.localPosition().z, z);
        // Euler angles wrap round, so -10 and 350 are the same turn; DeltaAngle gives 0 for them
        // where a plain subtraction gives 360.
        EXPECT_NEAR(vexa::Mathf::DeltaAngle(pipette.localEulerAngles().z, want.z), 0.f, 0.01f);
        Step();
    }
    EXPECT_EQ(vexa::Device::vibrationCount(), vibrations + 3);
    auto* shaker = vexa::CameraShaker::Instance();
    ASSERT_NE(shaker, nullptr);
    // At least one rather than three, as earlier camera shakes may have died away by now.
    EXPECT_GE(shaker->activeShakeCount(), 1);
}

TEST_F(SliShakeTest, TheHintShowsAfterAStillSecondAndHidesOnTheNextShake) {
    StepSeconds(0.9);
    EXPECT_FALSE(Shown(shake().shakeHandAnim));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown(shake().shakeHandAnim));
    PressSpace();
    EXPECT_FALSE(Shown(shake().shakeHandAnim));
    // A shake sets the idle clock back to zero, so the hint needs another full second of
    // stillness.
    EXPECT_FLOAT_EQ(shake().actualTime, 0.f);
    StepSeconds(1.1);
    EXPECT_TRUE(Shown(shake().shakeHandAnim));
}

TEST_F(SliShakeTest, TheFourteenthShakeEndsTheStageWithSmokeAndTheResultScreen) {
    // These presses are two frames apart, about 0.03 s, and all of them count, so the 0.1 s window
    // does not hold back the Space key.
    for (int n = 0; n < 13; ++n) {
        PressSpace();
        Step();
    }
    EXPECT_TRUE(shake().checkAccelerometer);
    EXPECT_FALSE(Active("smoke"));
    PressSpace();
    EXPECT_EQ(shake().actualQuantity, 14);
    EXPECT_FALSE(shake().checkAccelerometer);
    EXPECT_TRUE(Active("smoke"));
    EXPECT_FALSE(Active("vasoScript"));
    EXPECT_FALSE(Active("pipeta"));
    // The smoke starts at once, but the change of screen waits a little and is done within 0.45 s.
    EXPECT_TRUE(Shown(ui().shakeUI));
    StepSeconds(0.45);
    EXPECT_FALSE(Shown(ui().shakeUI));
    EXPECT_TRUE(Shown(ui().resultUI));
    // Nothing counts any more.
    PressSpace();
    // 4 g is well above the threshold; the count stays at 14 because the stage has stopped taking
    // readings.
    Accel(4.f);
    Step(3);
    EXPECT_EQ(shake().actualQuantity, 14);
}

}  // namespace
}  // namespace pombo::testing

namespace pombo::testing {
namespace {

struct ProgressCase {
    int shakes;
    const char* text;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.shakes << " shakes: " << c.text; }

class SliShakeProgressTest : public SlimeTest, public ::testing::WithParamInterface<ProgressCase> {
protected:
    void SetUp() override {
        OpenSlime();
        FinishSolutions(6, 4);
        Tap("ColorContinueBtn");
        // Lets the stage run before the first check, so the case with no shakes also sees a
        // filled-in text and bar.
        Step(2);
    }
};

TEST_P(SliShakeProgressTest, TheBarAndTheCountFollowTheShakes) {
    for (int i = 0; i < GetParam().shakes; ++i) {
        engine().input().FeedKey(vexa::Key::Space, true);
        Step();
        engine().input().FeedKey(vexa::Key::Space, false);
        StepSeconds(0.2);
    }
    ASSERT_EQ(shake().actualQuantity, GetParam().shakes);
    // Both references are checked before they are used, so a scene without them fails here instead
    // of crashing.
    ASSERT_TRUE(shake().progressText && shake().progressBar);
    EXPECT_EQ(shake().progressText->text, GetParam().text);
    // The bar is the count over the goal, so 7 shakes fill it to 0.5; the float 14 avoids an
    // integer division that would give 0.
    EXPECT_FLOAT_EQ(shake().progressBar->fillAmount(), GetParam().shakes / 14.f);
}

INSTANTIATE_TEST_SUITE_P(Counts, SliShakeProgressTest,
                         ::testing::Values(ProgressCase{0, "0 de 14"}, ProgressCase{1, "1 de 14"}, ProgressCase{7, "7 de 14"},
                                           ProgressCase{13, "13 de 14"}),
                         [](const auto& info) { return "After" + std::to_string(info.param.shakes); });

// The text is clamped at both ends: 20 of 14 reads as 14, and -1 reads as 0.
TEST(SliShakeProgressText, NeverCountsPastTheEndOrBelowZero) {
    EXPECT_EQ(Sli_Shake::ProgressText(14, 14), "14 de 14");
    EXPECT_EQ(Sli_Shake::ProgressText(20, 14), "14 de 14");
    EXPECT_EQ(Sli_Shake::ProgressText(-1, 14), "0 de 14");
}

}  // namespace
}  // namespace pombo::testing
