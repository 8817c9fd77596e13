/*
 * Switches VR on and off at run time and checks that the scene follows. Loading a device or
 * toggling rendering changes the device's state, and after the next engine step the rig with its
 * two eye cameras is on the main camera, or gone. The tests therefore step after each switch and
 * then compare the rig, the number of cameras, the screen orientation and the head's rotation.
 * Single tests cover refused names and cameras that come and go while a device is loaded.
 */
#include "engine/vr/vr_device.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/vr/vr_test_helpers.h"

namespace vexa {
namespace {

class VrDeviceTest : public testing::VrSceneTest {};

// One step of a run-time switch: a device name to load, or (name empty) rendering on or off.
struct Switch {
    const char* load;  // nullptr: SetEnabled(enable) instead
    bool enable = false;
};

// `active` and `loaded` are separate because switching rendering off keeps the device: the name
// stays "cardboard" while VR is inactive.
struct SwitchCase {
    const char* name;
    std::vector<Switch> steps;
    bool active;
    std::string loaded;
};

class VrSwitches : public VrDeviceTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(VrSwitches, TheRigIsThereExactlyWhileVrIsActive) {
    StartVr();
    Camera& head = AddHead(Color(0.2f, 0.6f, 0.2f, 1));
    // A turn other than identity, so that a head left unrestored after VR can be told from a
    // restored one.
    head.transform().SetLocalRotation(QuatFromEuler(0, 30, 0));
    Step();
    for (const Switch& s : GetParam().steps) {
        // Tests the pointer, not the text: whatever name is given counts as a load, and only
        // nullptr selects SetEnabled.
        if (s.load) device_->LoadDeviceByName(s.load);
        else device_->SetEnabled(s.enable);
        Step();
    }
    const bool active = GetParam().active;
    EXPECT_EQ(device_->active(), active);
    EXPECT_EQ(device_->loadedDeviceName(), GetParam().loaded);
    EXPECT_EQ(head.GetComponent<VrRig>() != nullptr, active);
    EXPECT_EQ(Camera::allCameras().size(), active ? 3u : 1u) << "the head and two eyes, or the head alone";
    EXPECT_EQ(Screen::orientation(), active ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
    if (!active) {
        EXPECT_LT(Angle(head.transform().localRotation(), QuatFromEuler(0, 30, 0)), 0.01f) << "the head's own turn is back";
        // The single camera fills the screen again.
        const TexturePtr frame = RenderFrame();
        // Near two opposite corners and in the middle. The expected colour is the head's
        // background: 0.2 * 255 = 51 and 0.6 * 255 = 153.
        for (auto [x, y] : {std::pair{2, 2}, {96, 54}, {189, 105}})
            EXPECT_TRUE(ColorNear(frame->GetPixel(x, y), {51, 153, 51, 255}, 3)) << x << "," << y;
    }
}

// Only the state after the last step is checked. In RenderingBackOn, for example, the device is
// loaded, switched off and on again, and must end active without a second load.
const SwitchCase kSwitches[] = {
    {"NeverLoaded", {}, false, ""},
    {"Cardboard", {{VrDevice::kCardboard}}, true, "cardboard"},
    {"CardboardThenNone", {{VrDevice::kCardboard}, {VrDevice::kNone}}, false, ""},
    {"NoneThenRenderingOff", {{VrDevice::kCardboard}, {VrDevice::kNone}, {nullptr, false}}, false, ""},
    {"RenderingOffKeepsTheDevice", {{VrDevice::kCardboard}, {nullptr, false}}, false, "cardboard"},
    {"RenderingBackOn", {{VrDevice::kCardboard}, {nullptr, false}, {nullptr, true}}, true, "cardboard"},
    {"RenderingOnWithoutADevice", {{nullptr, true}}, false, ""},
    {"UnknownNameChangesNothing", {{VrDevice::kCardboard}, {"daydream"}}, true, "cardboard"},
    {"OnOffOn", {{VrDevice::kCardboard}, {VrDevice::kNone}, {VrDevice::kCardboard}}, true, "cardboard"},
    {"TwiceLoaded", {{VrDevice::kCardboard}, {VrDevice::kCardboard}}, true, "cardboard"},
};

// The names become part of the test names, so they may hold only letters and digits and must be
// unique.
INSTANTIATE_TEST_SUITE_P(Sequences, VrSwitches, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VrDeviceTest, AnUnknownDeviceIsRefusedWithALogLine) {
    StartVr();
    EXPECT_FALSE(device_->LoadDeviceByName("oculus"));
    EXPECT_TRUE(Log::Contains("no device 'oculus'", LogLevel::Warning));
    EXPECT_FALSE(device_->active());
}

TEST_F(VrDeviceTest, AScreenAlreadyInLandscapeStaysSoAfterwards) {
    StartVr();
    AddHead(Color::White());
    // Set before loading, so the earlier orientation must be remembered. Always going back to
    // portrait would pass the switch cases above but fail here.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    device_->LoadDeviceByName(VrDevice::kNone);
    Step();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(VrDeviceTest, ACameraMadeLaterGetsTheRig) {
    StartVr();
    device_->LoadDeviceByName(VrDevice::kCardboard);
    // A loaded device without a camera is a valid state: there is simply no rig until one appears.
    Step(2);
    EXPECT_EQ(device_->rig(), nullptr);
    Camera& head = AddHead(Color::White());
    Step();
    ASSERT_NE(device_->rig(), nullptr);
    EXPECT_EQ(device_->rig()->head(), &head);
}

TEST_F(VrDeviceTest, TheRigMovesToTheNextMainCameraWhenTheFirstGoes) {
    StartVr();
    Camera& first = AddHead(Color::White());
    device_->LoadDeviceByName(VrDevice::kCardboard);
    Step();
    ASSERT_NE(device_->rig(), nullptr);
    Destroy(&first.gameObject());
    // This step passes with no main camera at all before the second one is made.
    Step();
    Camera& second = AddHead(Color::Black());
    Step();
    ASSERT_NE(device_->rig(), nullptr);
    EXPECT_EQ(device_->rig()->head(), &second);
    // The second head and its two eyes; eyes left over from the first rig would make five.
    EXPECT_EQ(Camera::allCameras().size(), 3u);
}

}  // namespace
}  // namespace vexa
