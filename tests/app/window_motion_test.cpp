/*
 * Feeds hand-built SDL events and arrow-key states to WindowMotion and reads the result back
 * through the simulated gyroscope and accelerometer. Events go in through HandleEvent; Update then
 * takes the held arrows and the frame's length and writes to the Input, so each check follows an
 * Update. No window is opened.
 */
#include "app/window_motion.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace pombo {
namespace {

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

// `state` is a mask of held buttons, such as SDL_BUTTON_RMASK, unlike the button index that
// Button() takes.
SDL_Event Motion(int dx, int dy, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.state = state;
    return e;
}

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
// the clamp. Neither vector may have zero length.
float DegreesBetween(vexa::Vec3 a, vexa::Vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

struct LookCase {
    const char* name;
    WindowMotion::Arrows keys;
    float seconds;
    int dragX, dragY;  // a right-button drag before the frame
    // Expected angles in degrees: positive yaw looks right, positive pitch looks down.
    float yaw, pitch;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class WindowLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(WindowLook, KeysAndRightDragTurnTheGyroscope) {
    const LookCase& c = GetParam();
    WindowMotion motion;
    vexa::Input input;
    input.gyro().SetEnabled(true);
    if (c.dragX || c.dragY) {
        motion.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
        motion.HandleEvent(Motion(c.dragX, c.dragY, SDL_BUTTON_RMASK));
        motion.HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    }
    // The right button is already up here, so the drag must survive its release. The drag and the
    // held keys both count towards this one frame.
    motion.Update(input, c.keys, c.seconds);
    EXPECT_NEAR(motion.yaw(), c.yaw, 1e-3f);
    EXPECT_NEAR(motion.pitch(), c.pitch, 1e-3f);
    EXPECT_LT(vexa::Angle(input.gyro().attitude(), vexa::QuatFromEuler(c.pitch, c.yaw, 0)), 0.01f);
    // The rate is the turn of this frame.
    const vexa::Vec3 rate = input.gyro().rotationRate();
    // The rate is in radians per second: a 50 degree drag in a 0.1 second frame reads as 500
    // degrees per second, and times 0.1 gives 50 again.
    EXPECT_NEAR(glm::degrees(rate.y) * c.seconds, c.yaw, 1e-2f);
    EXPECT_NEAR(glm::degrees(rate.x) * c.seconds, c.pitch, 1e-2f);
}

// Arrows turn 60 degrees per second, so 0.5 s gives 30, and a drag turns 0.25 degrees per pixel,
// so 200 pixels give 50. The last case would reach 250 degrees but is held at kMaxPitch, and its
// rate must match the limited turn.
const LookCase kLooks[] = {
    {"Nothing", {}, 0.5f, 0, 0, 0, 0},
    {"RightArrowHalfASecond", {false, true, false, false}, 0.5f, 0, 0, 30, 0},
    {"LeftArrow", {true, false, false, false}, 0.25f, 0, 0, -15, 0},
    {"UpArrowTiltsUp", {false, false, true, false}, 0.5f, 0, 0, 0, -30},
    {"BothArrowsCancel", {true, true, false, false}, 0.5f, 0, 0, 0, 0},
    {"RightDragTurnsRight", {}, 0.1f, 200, 0, 50, 0},
    {"RightDragDownTiltsDown", {}, 0.1f, 0, 100, 0, 25},
    {"PitchStopsShortOfStraightDown", {}, 0.1f, 0, 1000, 0, WindowMotion::kMaxPitch},
};

INSTANTIATE_TEST_SUITE_P(Inputs, WindowLook, ::testing::ValuesIn(kLooks),
                         vexa::testing::ByName());

TEST(WindowMotion, ALeftDragOrAMoveWithoutTheRightButtonDoesNotLook) {
    WindowMotion motion;
    vexa::Input input;
    motion.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    motion.HandleEvent(Motion(300, 300, SDL_BUTTON_LMASK));
    motion.HandleEvent(Motion(300, 300, 0));
    motion.Update(input, {}, 0.1f);
    EXPECT_EQ(motion.yaw(), 0.f);
    EXPECT_EQ(motion.pitch(), 0.f);
}

TEST(WindowMotion, TheLookTurnsAGyroCameraRightAndTheShakeKeyShakes) {
    WindowMotion motion;
    vexa::Input input;
    input.gyro().SetEnabled(true);
    motion.Update(input, {false, true, false, false}, 1.5f);  // 90 degrees
    EXPECT_LT(DegreesBetween(input.gyro().attitude() * vexa::Vec3s::forward, vexa::Vec3(1, 0, 0)), 0.1f);
    EXPECT_EQ(input.acceleration(), vexa::Vec3(0, 0, -1));

    SDL_Event x{};
    x.type = SDL_KEYDOWN;
    x.key.keysym.sym = SDLK_x;
    motion.HandleEvent(x);
    // One short frame after the key press must already show the shake; the one-second frame that
    // follows outlasts it, and the reading returns exactly to rest.
    motion.Update(input, {}, 0.02f);
    EXPECT_GT(glm::length(input.acceleration()), 2.3f);  // what the slime counts as a shake
    motion.Update(input, {}, 1.f);
    EXPECT_EQ(input.acceleration(), vexa::Vec3(0, 0, -1));
}

}  // namespace
}  // namespace pombo
