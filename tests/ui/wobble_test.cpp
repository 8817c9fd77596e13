// The button wobbles (real time) and the steady pulse (scaled time).
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/animated_fixture.h"
#include "ui/wobble/bg_button_anim.h"
#include "ui/wobble/scale_anim_continuos.h"
#include "ui/wobble/scaling_anim.h"

namespace pombo {
namespace {

using vexa::Vec3;

// 0.5 |sin(20 t)| / e^(5 t) at t = frame / 64, worked out by hand.
struct Deflection {
    int frame;
    float value;
};
// Frames must stay in rising order, because one test steps by the gap between neighbours, and
// others pick entries 0 and 1 by position. For frame 5, t = 0.078125 s: sin(1.5625) is about 1 and
// e^0.390625 about 1.478, giving 0.5 / 1.478 = 0.3383.
constexpr Deflection kDeflections[] = {{1, 0.142167f}, {5, 0.338305f}, {10, 0.003798f},
                                       {16, 0.137368f}, {32, 0.022328f}, {64, 0.003076f}};

template <class T>
class ScalingAnimWobbleTest : public testing::AnimatedFixture {
protected:
    // The RectTransform matters for BG_ButtonAnim, which leaves the scale alone on a plain
    // transform.
    T& Wobbler() { return Make<T, vexa::RectTransform>(); }
    static Vec3 Scale(const T& w) { return w.transform().localScale(); }
    static void ExpectDeflection(const T& w, float deflection, int frame) {
        EXPECT_NEAR(Scale(w).x, 1.f + deflection, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(Scale(w).y, 1.f - deflection, 1e-5f) << "frame " << frame;
        EXPECT_FLOAT_EQ(Scale(w).z, 1.f) << "frame " << frame;
    }
};

using Wobblers = ::testing::Types<ScalingAnim, BG_ButtonAnim>;
TYPED_TEST_SUITE(ScalingAnimWobbleTest, Wobblers);

TYPED_TEST(ScalingAnimWobbleTest, PlaysFullyWhileScaledTimeIsZero) {
    // With scaled time frozen, a wobble that read it would stay at zero deflection and fail at
    // frame 1.
    vexa::Time::SetTimeScale(0.f);
    TypeParam& w = this->Wobbler();
    EXPECT_TRUE(w.start);
    int frame = 0;
    for (const Deflection& d : kDeflections) {
        this->Frames(d.frame - frame);
        frame = d.frame;
        this->ExpectDeflection(w, d.value, frame);
        EXPECT_NEAR(w.scaleValor, d.value, 1e-5f);
    }
}

TYPED_TEST(ScalingAnimWobbleTest, StopsChangingTheScaleOnceItsTimeIsUp) {
    TypeParam& w = this->Wobbler();
    this->Frames(320);  // actualTime = 5 s: still within the window
    // A marker the wobble cannot reach: its deflection stays below 0.5 around 1, so losing the 3
    // proves a write and keeping it proves none.
    w.transform().SetLocalScale(Vec3(3, 3, 3));
    this->Frames(1);  // one last update, to 5.016 s
    EXPECT_NE(w.transform().localScale().x, 3.f);
    w.transform().SetLocalScale(Vec3(3, 3, 3));
    this->Frames(20);
    EXPECT_EQ(w.transform().localScale(), Vec3(3, 3, 3));
}

TYPED_TEST(ScalingAnimWobbleTest, ReactivationAndResetRestartTheWobble) {
    TypeParam& w = this->Wobbler();
    this->Frames(100);
    w.gameObject().SetActive(false);
    w.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(w.actualTime, 0.f);
    this->Frames(5);
    this->ExpectDeflection(w, kDeflections[1].value, 5);

    // 400 frames last 6.25 s, past the 5 s window, so Reset has to revive a wobble that has
    // already stopped.
    this->Frames(400);
    w.Reset();
    this->Frames(1);
    this->ExpectDeflection(w, kDeflections[0].value, 1);
}

class ScalingAnimTest : public testing::AnimatedFixture {};

TEST_F(ScalingAnimTest, SwingsAroundItsRestScale) {
    ScalingAnim& w = Make<ScalingAnim>([](ScalingAnim& s) { s.maxScale = 2.f; });
    Frames(5);
    // The deflection is added to maxScale, not multiplied by it: 2.3383 here, where a product
    // would give 2.6766.
    EXPECT_NEAR(w.transform().localScale().x, 2.f + kDeflections[1].value, 1e-5f);
    EXPECT_NEAR(w.transform().localScale().y, 2.f - kDeflections[1].value, 1e-5f);
    EXPECT_FLOAT_EQ(w.transform().localScale().z, 2.f);
}

TEST_F(ScalingAnimTest, ButtonWobbleWithoutARectangleLeavesTheScale) {
    BG_ButtonAnim& w = Make<BG_ButtonAnim>();  // a plain transform: no rectangle to take
    Frames(5);
    EXPECT_FALSE(w.rkt);
    EXPECT_EQ(w.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_NEAR(w.scaleValor, kDeflections[1].value, 1e-5f);
}

// ---- the pulse, stepped by 0.02 s ----

class ScaleAnimContinuosTest : public testing::AnimatedFixture {
protected:
    void Pulse(int frames) { Step(frames, 0.02); }
    static float ScaleOf(const ScaleAnimContinuos& p) { return p.transform().localScale().x; }
};

TEST_F(ScaleAnimContinuosTest, PulsesBetweenItsScalesEveryFourTenths) {
    // A half moves the scale by 0.2 over 0.4 s, which is 20 steps of 0.01: frame 1 gives 1.2 -
    // 0.01 = 1.19.
    ScaleAnimContinuos& p = Make<ScaleAnimContinuos>();
    struct Check {
        int frame;
        float scale;
        // The flag flips in the same frame that reaches an end, so frame 20 pairs scale 1 with
        // growing already true.
        bool growing;
    } checks[] = {
        {1, 1.19f, false},   // jumps to about maxV3 and starts shrinking
        {10, 1.1f, false},
        {20, 1.f, true},     // 0.4 s
        {30, 1.1f, true},
        {40, 1.2f, false},   // 0.8 s
        {60, 1.f, true},     // 1.2 s
        {80, 1.2f, false},
    };
    int frame = 0;
    for (const Check& c : checks) {
        Pulse(c.frame - frame);
        frame = c.frame;
        EXPECT_NEAR(ScaleOf(p), c.scale, 1e-4f) << "frame " << c.frame;
        EXPECT_NEAR(p.transform().localScale().z, c.scale, 1e-4f) << "frame " << c.frame;
        EXPECT_EQ(p.state, c.growing) << "frame " << c.frame;
    }
}

TEST_F(ScaleAnimContinuosTest, StandsStillWhilePaused) {
    ScaleAnimContinuos& p = Make<ScaleAnimContinuos>();
    // Five steps leave the scale in mid swing at 1.15; running on for 50 more would end at 1.05,
    // so a missed pause shows.
    Pulse(5);
    const float before = ScaleOf(p);
    vexa::Time::SetTimeScale(0.f);
    Pulse(50);
    EXPECT_FLOAT_EQ(ScaleOf(p), before);
}

TEST_F(ScaleAnimContinuosTest, GrowAndReduceAreOneFrameOfEachHalf) {
    // Disabled, so that the frame below does not animate it and the direct calls alone advance its
    // clock.
    ScaleAnimContinuos& p = Make<ScaleAnimContinuos>([](ScaleAnimContinuos& s) { s.SetEnabled(false); });
    Pulse(1);  // sets the frame time to 0.02 s
    p.Grow();
    EXPECT_NEAR(ScaleOf(p), 1.01f, 1e-5f);
    // Both calls add to one clock: 0.02 s after Grow, 0.04 s now, a tenth of the way down from
    // 1.2.
    p.Reduce();
    EXPECT_NEAR(ScaleOf(p), 1.2f - 0.2f * 0.1f, 1e-5f);
    p.changeTime = 0.f;
    p.Grow();
    EXPECT_FLOAT_EQ(ScaleOf(p), 1.2f);
    EXPECT_TRUE(p.state);  // flipped
}

}  // namespace
}  // namespace pombo
