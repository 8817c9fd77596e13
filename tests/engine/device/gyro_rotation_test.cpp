/*
 * Follows device motion from fed sensor values to the direction a camera looks. The rig tests feed
 * an attitude to the engine's gyroscope and advance the engine, so GyroRotation can apply it
 * before the transform is read. Others drive a standalone Gyroscope, whose gravity derives from
 * its attitude, and MotionSensors::Integrate, which builds an attitude from turn rates.
 */
#include "engine/device/gyro_rotation.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/device/motion_sensors.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
// the clamp. Inputs need not be unit length, but must not be zero.
float DegreesBetween(Vec3 a, Vec3 b) { return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f))); }

class GyroRotationTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine().CreateEmptyScene("Gyro");
        GameObject& go = GameObject::Create("Camera");
        // The pointer is borrowed from the game object, so it is valid only while that object
        // lives.
        rig_ = &go.AddComponent<GyroRotation>();
    }
    Gyroscope& gyro() { return engine().input().gyro(); }
    Vec3 Forward() { return rig_->transform().rotation() * Vec3s::forward; }

    GyroRotation* rig_ = nullptr;
};

struct TurnCase {
    const char* name;
    Vec3 attitudeEuler;  // fed to the gyroscope
    Vec3 forward;        // where the camera then looks
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class GyroTurns : public GyroRotationTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GyroTurns, TheCameraLooksWhereTheDeviceTurned) {
    // The first step gives the component a chance to switch the gyroscope on; the attitude is fed
    // after that and takes effect in the second step.
    Step();
    ASSERT_TRUE(rig_->gyroOn);
    gyro().FeedAttitude(QuatFromEuler(GetParam().attitudeEuler));
    Step();
    EXPECT_LT(DegreesBetween(Forward(), GetParam().forward), 0.1f) << GetParam().name;
}

const TurnCase kTurns[] = {
    {"Resting", {0, 0, 0}, {0, 0, 1}},
    {"QuarterTurnRight", {0, 90, 0}, {1, 0, 0}},
    {"QuarterTurnLeft", {0, -90, 0}, {-1, 0, 0}},
    {"HalfTurn", {0, 180, 0}, {0, 0, -1}},
    {"TiltDown", {45, 0, 0}, {0, -1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Attitudes, GyroTurns, ::testing::ValuesIn(kTurns),
                         vexa::testing::ByName());

TEST_F(GyroRotationTest, TheCorrectionFollowsTheAttitude) {
    rig_->correction = QuatFromEuler(0, 0, 180);  // a half turn about the view axis
    gyro().FeedAttitude(QuatFromEuler(0, 90, 0));
    Step(2);
    // The correction multiplies on the right, so it acts before the attitude. The order matters:
    // this product looks along +x, the swapped one along -x. The up vector points down either way,
    // so only the angle check tells them apart.
    const Quat expected = QuatFromEuler(0, 90, 0) * QuatFromEuler(0, 0, 180);
    EXPECT_LT(Angle(rig_->transform().localRotation(), expected), 0.01f);
    EXPECT_LT(DegreesBetween(rig_->transform().rotation() * Vec3s::up, Vec3(0, -1, 0)), 0.1f);  // upside down
}

TEST_F(GyroRotationTest, WithoutAGyroscopeTheViewStaysAtRest) {
    // The sensor has to be gone before the first step, because that is when the rig would turn it
    // on.
    gyro().SetAvailable(false);
    Step();
    EXPECT_FALSE(rig_->gyroOn);
    gyro().FeedAttitude(QuatFromEuler(0, 90, 0));
    Step();
    EXPECT_LT(DegreesBetween(Forward(), Vec3s::forward), 0.01f);
    EXPECT_EQ(gyro().rotationRate(), Vec3(0, 0, 0));
}

TEST_F(GyroRotationTest, AGyroscopeLeftOffReadsAsResting) {
    Gyroscope g;
    g.FeedAttitude(QuatFromEuler(0, 90, 0));
    g.FeedRotationRate(Vec3(0, 1, 0));
    EXPECT_LT(Angle(g.attitude(), QuatIdentity()), 1e-4f);
    EXPECT_EQ(g.rotationRate(), Vec3(0, 0, 0));
    // Nothing is fed after enabling, so the values checked next are those stored while the
    // gyroscope was off.
    EXPECT_TRUE(g.SetEnabled(true));
    EXPECT_LT(Angle(g.attitude(), QuatFromEuler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(g.rotationRate(), Vec3(0, 1, 0));
}

struct GravityCase {
    const char* name;
    Vec3 attitudeEuler;
    Vec3 gravity;  // in the device's frame, g
};
void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.name; }

class GyroGravity : public ::testing::TestWithParam<GravityCase> {};

TEST_P(GyroGravity, GravityFollowsTheAttitude) {
    Gyroscope g;
    g.SetEnabled(true);
    g.FeedAttitude(QuatFromEuler(GetParam().attitudeEuler));
    // Gravity is world down, (0, 0, -1), turned by the inverse of the attitude. For 90 degrees
    // about x that gives (0, -1, 0); using the attitude itself would give (0, 1, 0).
    const Vec3 got = g.gravity();
    EXPECT_LT(glm::length(got - GetParam().gravity), 1e-4f) << got.x << "," << got.y << "," << got.z;
    EXPECT_LT(glm::length(g.UserAcceleration(GetParam().gravity)), 1e-4f);  // held still: only gravity
}

const GravityCase kGravity[] = {
    {"FlatScreenUp", {0, 0, 0}, {0, 0, -1}},
    {"TurnedAboutTheVerticalStillFlat", {0, 0, 90}, {0, 0, -1}},
    {"StoodOnItsEdge", {90, 0, 0}, {0, -1, 0}},
    {"OnItsSide", {0, 90, 0}, {1, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Attitudes, GyroGravity, ::testing::ValuesIn(kGravity),
                         vexa::testing::ByName());

TEST(Gyroscope, AZeroQuaternionKeepsTheLastGoodAttitude) {
    Gyroscope g;
    g.SetEnabled(true);
    g.FeedAttitude(QuatFromEuler(0, 30, 0));
    // A zero quaternion has no direction and cannot be normalized, so it must leave the earlier 30
    // degrees in place.
    g.FeedAttitude(Quat(0, 0, 0, 0));
    EXPECT_LT(Angle(g.attitude(), QuatFromEuler(0, 30, 0)), 1e-3f);
}

struct RateCase {
    const char* name;
    Vec3 rate;  // rad/s, the device's axes
    float seconds;
    int steps;
    Vec3 expectedEuler;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RateIntegration : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateIntegration, TheRateTurnsTheAttitude) {
    const RateCase& c = GetParam();
    Quat q = QuatIdentity();
    // Sixty steps of 1/60 s at a quarter turn per second add 1.5 degrees each and reach 90. The
    // single-step row needs the exact rotation for the whole angle: a normalized first-order step
    // would stop near 76 degrees.
    for (int i = 0; i < c.steps; ++i) q = MotionSensors::Integrate(q, c.rate, c.seconds / c.steps);
    EXPECT_LT(Angle(q, QuatFromEuler(c.expectedEuler)), 0.05f);
}

const float kQuarter = glm::half_pi<float>();
const RateCase kRates[] = {
    {"StillStaysStill", {0, 0, 0}, 1.f, 60, {0, 0, 0}},
    {"QuarterTurnInOneSecond", {0, kQuarter, 0}, 1.f, 60, {0, 90, 0}},
    {"QuarterTurnInOneStep", {0, kQuarter, 0}, 1.f, 1, {0, 90, 0}},
    {"PitchBackwards", {-kQuarter / 2, 0, 0}, 2.f, 120, {-90, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Rates, RateIntegration, ::testing::ValuesIn(kRates),
                         vexa::testing::ByName());

}  // namespace
}  // namespace vexa
