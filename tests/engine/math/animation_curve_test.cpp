/*
 * Checks curve evaluation against hand-computed values, then the shape of the ease preset, key
 * insertion and presets whose start and end times coincide. Most of the evaluation rules sit in
 * one table, where each row holds a ready curve, a time and the expected value, so a new rule
 * usually needs just a new row. No state is shared between the tests.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vexa {
namespace {

struct CurveCase {
    std::string name;
    AnimationCurve curve;
    float time;
    float expected;
};

// Used as an outgoing tangent to mark a stepped segment: the curve holds the left key's 2 even at
// 0.9, just short of the key with 9.
const float kInf = std::numeric_limits<float>::infinity();

// Presets take start time, start value, end time, end value. Linear(2, 10, 6, 2) at 3 is a quarter
// of the way, 10 - 8 / 4 = 8. The scaled ease at 0.5 is also at a quarter, 4 * 0.15625 = 0.625.
// The three-key row adds up to 0.5 + 0.125 + 2.5 - 0.5 = 2.625.
std::vector<CurveCase> Cases() {
    return {
        {"empty curve is zero", AnimationCurve(), 0.5f, 0.f},
        {"single key anywhere", AnimationCurve({Keyframe{0.3f, 7.f, 5.f, 5.f}}), -4.f, 7.f},
        {"single key after it", AnimationCurve({Keyframe{0.3f, 7.f, 5.f, 5.f}}), 9.f, 7.f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear over a long span", AnimationCurve::Linear(2, 10, 6, 2), 3.f, 8.f},
        {"linear clamped before", AnimationCurve::Linear(0, 0, 1, 1), -1.f, 0.f},
        {"linear clamped after", AnimationCurve::Linear(0, 0, 1, 1), 1.5f, 1.f},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Smoothstep at a quarter: 3s^2 - 2s^3.
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease scaled in time and value", AnimationCurve::EaseInOut(0, 0, 2, 4), 0.5f, 0.625f},
        {"constant", AnimationCurve::Constant(0, 1, 3.f), 0.7f, 3.f},
        // Slope 2 over an interval of 2: only right when tangents are scaled by the interval.
        {"tangents scaled by the interval", AnimationCurve({Keyframe{0, 0, 2, 2}, Keyframe{2, 4, 2, 2}}), 1.f, 2.f},
        {"unsorted keys", AnimationCurve({Keyframe{1, 1, 0, 0}, Keyframe{0, 0, 0, 0}}), 0.5f, 0.5f},
        {"three keys, second segment",
         AnimationCurve({Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, 1}, Keyframe{2, 5, 4, 4}}), 1.5f,
         // h00*1 + h10*1 + h01*5 + h11*4 at s = 0.5
         0.5f * 1 + 0.125f * 1 + 0.5f * 5 - 0.125f * 4},
        {"infinite tangent steps", AnimationCurve({Keyframe{0, 2, 0, kInf}, Keyframe{1, 9, 0, 0}}), 0.9f, 2.f},
        {"NaN time reads the first key", AnimationCurve::Linear(0, 3, 1, 5), std::nanf(""), 3.f},
    };
}

TEST(AnimationCurveTest, EvaluatesEachCase) {
    // The row's name is streamed into the failure text, since every row fails on this same line.
    for (const CurveCase& c : Cases()) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtBothEnds) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const float h = 1e-3f;
    // Near the start smoothstep is about 3h^2, so the measured slope is about 3h = 0.003, inside
    // the 0.01 tolerance; a linear ramp would give 1.
    EXPECT_NEAR((ease.Evaluate(h) - ease.Evaluate(0)) / h, 0.f, 0.01f);
    EXPECT_NEAR((ease.Evaluate(1) - ease.Evaluate(1 - h)) / h, 0.f, 0.01f);
    // Monotonic in between.
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
        float v = ease.Evaluate(i / 100.f);
        EXPECT_GE(v, previous);
        previous = v;
    }
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.f, 10.f), 0);
    // AddKey returns the index where the key landed: time 0 goes in front of the key at 1, so it
    // is 0 again, and 0.5 then lands between them at 1.
    EXPECT_EQ(curve.AddKey(0.f, 0.f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 2.f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.f), -1);
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.f), -1);
    ASSERT_EQ(curve.length(), 3);
    // The refused add must leave the earlier value in place, not overwrite it with 99.
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 2.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.f);
}

TEST(AnimationCurveTest, DegeneratePresetsHoldTheirValue) {
    // With no time span there is nothing to interpolate over, so the start value 4 wins over the
    // end value 8, whichever side of the key the time is on.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 4, 1, 8).Evaluate(3.f), 4.f);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(1, 4, 1, 8).Evaluate(0.f), 4.f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(1, 1, 6).Evaluate(0.f), 6.f);
}

}  // namespace
}  // namespace vexa
