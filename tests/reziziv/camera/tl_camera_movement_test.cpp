// The camera rig: the gyroscope mapping with its fixed half turn, the stick's quadratic turning that
// never rolls, the drag area's clamped turns, and the VR viewer entered with "cardboard".
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/prefs.h"
#include "engine/vr/vr_device.h"
#include "reziziv/camera/tl_camera_movement.h"
#include "reziziv/camera/tl_joystick.h"
#include "reziziv/camera/tl_joystick2.h"
#include "reziziv/level/tl_main_game.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;

// Compares by the length of the difference, so one tolerance covers the three axes together; a
// failure prints the actual vector.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0.f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

struct GyroCase {
    const char* name;
    Quat attitude;
    Vec3 forward;  // where the camera looks, worked out by hand
    Vec3 up;
};
// GoogleTest calls this to describe the parameter, so a failure shows the case's name and not raw
// bytes.
void PrintTo(const GyroCase& c, std::ostream* os) { *os << c.name; }

// Both the sine and the cosine of 45 degrees, which is what the quaternion of a 90 degree turn
// needs.
const float kH = std::sqrt(0.5f);
// Quat takes w first, then x, y, z. The half turn acts first, in the camera's own axes: for
// QuarterTurnAboutX it leaves forward at +z and turns up to -y, then the quarter turn takes these
// to -y and -z.
const GyroCase kGyro[] = {
    // The half turn about z keeps the view's direction and turns it upside down.
    {"Resting", Quat(1, 0, 0, 0), {0, 0, 1}, {0, -1, 0}},
    {"QuarterTurnAboutY", Quat(kH, 0, kH, 0), {1, 0, 0}, {0, -1, 0}},
    {"QuarterTurnAboutX", Quat(kH, kH, 0, 0), {0, -1, 0}, {0, 0, -1}},
    {"HalfTurnAboutZ", Quat(0, 0, 0, 1), {0, 0, 1}, {0, 1, 0}},
};

class GyroMapping : public ::testing::TestWithParam<GyroCase> {};

TEST_P(GyroMapping, TheCameraTakesTheAttitudeFollowedByAHalfTurnAboutZ) {
    const Quat q = TL_CameraMovement::GyroCameraRotation(GetParam().attitude);
    ExpectNear(q * Vec3s::forward, GetParam().forward, "forward");
    ExpectNear(q * Vec3s::up, GetParam().up, "up");
}

INSTANTIATE_TEST_SUITE_P(Attitudes, GyroMapping, ::testing::ValuesIn(kGyro), vexa::testing::ByName());

TEST(GyroMapping, TheUnusedMappingFlipsZAndW) {
    // Four different values, so a swapped component would be caught as well as a wrong sign.
    const Quat q = TL_CameraMovement::GyroToVexa(Quat(0.4f, 0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(q.x, 0.1f);
    EXPECT_FLOAT_EQ(q.y, 0.2f);
    EXPECT_FLOAT_EQ(q.z, -0.3f);
    EXPECT_FLOAT_EQ(q.w, -0.4f);
}

struct DragCase {
    const char* name;
    Vec2 delta;
    Vec2 turn;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTurns : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTurns, ADragStepTurnsBySquaredDistanceWithinTheClamp) {
    const Vec2 turn = TL_Joystick2::TurnFor(GetParam().delta, 400000, 225000);
    EXPECT_NEAR(turn.x, GetParam().turn.x, 1e-2f);
    EXPECT_NEAR(turn.y, GetParam().turn.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTurns,
                         ::testing::Values(DragCase{"HundredthRight", {0.01f, 0}, {40, 0}}, DragCase{"TenthRightClamped", {0.1f, 0}, {1500, 0}},
                                           DragCase{"HundredthLeft", {-0.01f, 0}, {-40, 0}}, DragCase{"HundredthUp", {0, 0.01f}, {0, 22.5f}},
                                           DragCase{"TenthDownClamped", {0, -0.1f}, {0, -400}}),
                         vexa::testing::ByName());

struct StickCase {
    const char* name;
    Vec2 local;
    Vec3 vector;
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickVectors : public ::testing::TestWithParam<StickCase> {};

// The offset is divided by the size of 300 and doubled, and screen y becomes z: 75 gives 0.5 and
// 150 reaches 1. The corner (150, 150) would be (1, 1), longer than one, so it is scaled back to
// 0.707 on both axes.
TEST_P(StickVectors, TheStickIsTheDoubledOffsetUpToLengthOne) {
    ExpectNear(TL_Joystick::StickVector(GetParam().local, {300, 300}), GetParam().vector, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Points, StickVectors,
                         ::testing::Values(StickCase{"Centre", {0, 0}, {0, 0, 0}}, StickCase{"HalfRight", {75, 0}, {0.5f, 0, 0}},
                                           StickCase{"RimUp", {0, 150}, {0, 0, 1}}, StickCase{"DiagonalRim", {150, 150}, {kH, 0, kH}},
                                           StickCase{"FarOutLeft", {-600, 0}, {-1, 0, 0}}),
                         vexa::testing::ByName());

class CameraRig : public testing::ShooterTest {
protected:
    void Build(int mode) {
        // The mode is stored and the VR device installed before the world is built, so both are in
        // place when the rig starts.
        Prefs::SetInt(reziziv::keys::kGameMode, mode);
        VrDevice::Install(engine());
        World([this] {
            GameObject::Create("TL_MainGame").AddComponent<TL_MainGame>();
            GameObject& parent = GameObject::Create("CameraRig");
            // The parent starts tilted on purpose: the joystick test checks that the rig brings it
            // back to no rotation.
            parent.transform().SetRotation(AngleAxis(90, Vec3s::right));
            GameObject& cam = GameObject::Create("Main Camera", &parent.transform());
            cam.SetTag(Camera::kMainCameraTag);
            cam.AddComponent<Camera>();
            rig = Ref<TL_CameraMovement>(&cam.AddComponent<TL_CameraMovement>());
            rig->cameraRadar = Ref<Transform>(&GameObject::Create("Radar").transform());
        });
        Step();
    }
    // Euler angles run from 0 to 360, so a roll of -1 reads as 359. Taking the shorter way round
    // gives 1 for both directions.
    float Roll() const {
        const float z = rig->transform().localEulerAngles().z;
        return std::min(z, 360.f - z);
    }
    Ref<TL_CameraMovement> rig;
};

TEST_F(CameraRig, InGyroModeTheCameraFollowsTheSensorAndTheRadarOnlyItsHeading) {
    Build(reziziv::kGyro);
    EXPECT_TRUE(rig->gyroEnabled);
    const Quat attitude = AngleAxis(30, Vec3s::up) * AngleAxis(-20, Vec3s::right);
    engine().input().gyro().FeedAttitude(attitude);
    Step();
    const Quat local = rig->transform().localRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Quat(0, 0, 0, 1) is the half turn about z.
    EXPECT_NEAR(std::fabs(glm::dot(local, attitude * Quat(0, 0, 0, 1))), 1.f, 1e-4f);
    const Vec3 radar = rig->cameraRadar->localEulerAngles();
    EXPECT_NEAR(radar.x, 0.f, 1e-3f);
    EXPECT_NEAR(radar.z, 0.f, 1e-3f);
    EXPECT_NEAR(radar.y, rig->transform().eulerAngles().y, 1e-3f);
}

TEST_F(CameraRig, TheStickNeverRollsTheViewAndTurnsAtHalfSpeedOnTheDiagonalRim) {
    Build(reziziv::kJoystick);
    EXPECT_TRUE(rig->joystickEnabled);
    EXPECT_NEAR(std::fabs(glm::dot(rig->transform().parent()->rotation(), QuatIdentity())), 1.f, 1e-5f) << "the parent's turn is undone";
    const Vec3 moves[] = {{1, 0, 0.3f}, {-0.4f, 0, -1}, {kH, 0, kH}, {0.2f, 0, 0.9f}, {-1, 0, 0.5f}};
    // The directions change without resetting the view, so roll that builds up over the 200 steps
    // would be caught too.
    for (const Vec3& m : moves) {
        rig->joystickValue = m;
        for (int i = 0; i < 40; ++i) {
            Step();
            ASSERT_LT(Roll(), 0.01f);
        }
    }
    // Starts again from zero, so the yaw read after one second is the turn made in that second.
    rig->transform().SetLocalRotation(QuatIdentity());
    rig->joystickValue = Vec3(kH, 0, 0);
    StepSeconds(1);
    // The tolerance of one degree leaves room for the turn being added up in whole frames.
    EXPECT_NEAR(rig->transform().localEulerAngles().y, 50.f, 1.f) << "0.707² × 100 degrees a second";
    rig->joystickValue = Vec3(0);
    const float yaw = rig->transform().localEulerAngles().y;
    Step();
    EXPECT_FLOAT_EQ(rig->transform().localEulerAngles().y, yaw) << "letting go stops the turn at once";
}

TEST_F(CameraRig, TheVrViewerLoadsCardboardAndSwitchesVrOnAfterATenthOfASecond) {
    Build(reziziv::kVr);
    VrDevice& vr = *VrDevice::Find();
    EXPECT_EQ(vr.loadedDeviceName(), VrDevice::kCardboard);
    EXPECT_TRUE(rig->vrEnabled);
    // Waits past the tenth of a second, since VR is switched on with a delay and not together with
    // the loading.
    StepSeconds(0.15);
    EXPECT_TRUE(vr.active());
    vr.LoadDeviceByName(VrDevice::kNone);
    EXPECT_FALSE(vr.active());
}

}  // namespace
}  // namespace pombo
