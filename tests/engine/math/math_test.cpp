#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace vexa {
namespace {

void ExpectVecNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathEuler, RoundTripsInZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 10, 5}, {45, 270, 180}, {80, 45, 0}, {280, 90, 10}};
    for (Vec3 e : cases) {
        Vec3 back = EulerFromQuat(QuatFromEuler(e));
        // The same rotation, even where the angles come back in another form.
        EXPECT_LT(Angle(QuatFromEuler(back), QuatFromEuler(e)), 0.05f) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
    }
    ExpectVecNear(EulerFromQuat(QuatFromEuler(10, 20, 30)), {10, 20, 30});
    ExpectVecNear(EulerFromQuat(QuatFromEuler(-10, 0, 0)), {350, 0, 0});
}

TEST(MathEuler, AppliesZThenXThenY) {
    // A vector along +x turned 90 about z goes to +y; then 90 about x takes +y to +z.
    Quat q = QuatFromEuler(90, 0, 90);
    ExpectVecNear(q * Vec3(1, 0, 0), Vec3(0, 0, 1));
    // Yaw of 90 turns forward (+z) to right (+x) in a left-handed, y-up world.
    ExpectVecNear(QuatFromEuler(0, 90, 0) * Vec3s::forward, Vec3s::right);
}

TEST(MathLookRotation, ForwardPointsAtTheTarget) {
    Vec3 dir = glm::normalize(Vec3(1, 2, 3));
    ExpectVecNear(LookRotation(dir) * Vec3s::forward, dir);
    ExpectVecNear(LookRotation(Vec3s::up) * Vec3s::forward, Vec3s::up);  // parallel to up: still valid
}

TEST(Mathf, RepeatPingPongDeltaAngleAndRounding) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2.f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.f, 2.f), 1.f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.f, 350.f), -20.f);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);  // halves to even
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.f, 2.f, 5.f), 0.f);
}

TEST(ColorHtml, ParsesTheUsualForms) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    } cases[] = {
        {"#FF7700", true, Color::FromBytes(255, 0x77, 0)},
        {"#a3d42c", true, Color::FromBytes(0xA3, 0xD4, 0x2C)},
        {"#F70", true, Color::FromBytes(255, 0x77, 0)},
        {"#FF770080", true, Color::FromBytes(255, 0x77, 0, 0x80)},
        {"FF7700", false, {}},
        {"#FF77", true, Color::FromBytes(255, 255, 0x77, 0x77)},
        {"#GG7700", false, {}},
        {"#FF770", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        Color out = Color::Black();
        EXPECT_EQ(Color::TryParseHtmlString(c.text, out), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(out, c.expected) << c.text;
        else EXPECT_EQ(out, Color::Black()) << c.text;
    }
}

}  // namespace
}  // namespace vexa
