// The thrower's bomb: the flight time and launch speed of its 30° throw, and a real throw under the
// physics landing at the origin.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"
#include "reziziv/enemies/tl_bomb.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;

struct ThrowCase {
    const char* name;
    Vec3 from;
    float reachTime;  // worked out by hand from the throw's formula
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

const ThrowCase kThrows[] = {
    {"TenAwayFiveUp", {10, 5, 0}, 1.4828f},          // sqrt((5 + 10 tan30) / 4.9)
    {"OnTheFloorEightAway", {0, 0, 8}, 0.9709f},     // sqrt(8 tan30 / 4.9)
    {"DiagonalTwoUp", {-6, 2, 6}, 1.1866f},          // d = 8.485: sqrt((2 + 4.899) / 4.9)
    {"LowAndCloseBy", {3, 0.5f, -4}, 0.8314f},       // d = 5: sqrt((0.5 + 2.887) / 4.9)
};

class BombThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(BombThrow, FlightTimeAndSpeedFollowTheThrowFormula) {
    const ThrowCase& c = GetParam();
    const BallisticThrow t = BallisticThrow::ToOrigin(c.from);
    EXPECT_NEAR(t.reachTime, c.reachTime, 1e-3f);
    const float d = std::sqrt(c.from.x * c.from.x + c.from.z * c.from.z);
    EXPECT_NEAR(t.initialVel, d / (c.reachTime * std::cos(30.f * kDeg2Rad)), 2e-2f);
    // At 30° with that speed the bomb is back at height 0 over the origin when the time runs out.
    const float vy = t.initialVel * std::sin(30.f * kDeg2Rad);
    EXPECT_NEAR(c.from.y + vy * t.reachTime - 4.9f * t.reachTime * t.reachTime, 0.f, 1e-3f);
    EXPECT_NEAR(t.initialVel * std::cos(30.f * kDeg2Rad) * t.reachTime, d, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Positions, BombThrow, ::testing::ValuesIn(kThrows), vexa::testing::ByName());

class BombFlight : public testing::ShooterTest {};

TEST_F(BombFlight, ABombThrownFromTenAwayFiveUpComesDownOverTheOrigin) {
    Ref<TL_Bomb> bomb;
    World([&] {
        GameObject& go = GameObject::Create("Bomb");
        go.transform().SetPosition({10, 5, 0});
        go.AddComponent<SphereCollider>().SetRadius(0.05f);
        go.AddComponent<Rigidbody>();
        bomb = Ref<TL_Bomb>(&go.AddComponent<TL_Bomb>());
    });
    Step();  // Start launches it
    ASSERT_TRUE(bomb);
    EXPECT_NEAR(bomb->reachTime, 1.4828f, 1e-3f);
    const Vec3 v = bomb->rb->velocity();
    EXPECT_GT(v.y, 0) << "launched upward, not down";
    EXPECT_LT(v.x, 0) << "toward the origin";
    EXPECT_NEAR(std::atan2(v.y, -v.x) * kRad2Deg, 30.f, 0.5f);
    StepSeconds(bomb->reachTime - kFrame);
    const Vec3 at = bomb->transform().position();
    EXPECT_NEAR(at.y, 0.f, 0.2f);
    EXPECT_NEAR(at.x, 0.f, 0.3f);
    EXPECT_NEAR(at.z, 0.f, 0.05f);
}

}  // namespace
}  // namespace pombo
