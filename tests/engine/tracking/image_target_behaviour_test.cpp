/*
 * Follows a printed picture from a synthetic camera image to the scene object that stands on it.
 * Show paints the camera's texture, with or without the print, and TrackOnce runs the frames and
 * the wait that carry it through the tracker. The tests then read the target's status and pose,
 * whether its child is active, and how often the found and lost events fired. The print's width
 * and the camera's field of view must be the same for painting and for tracking, or the recovered
 * poses would not match.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tracking/image_target_behaviour.h"
#include "engine/tracking/image_tracking_system.h"
#include "tests/engine/tracking/tracking_test_scene.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

using testing::PastePose;

constexpr int kW = 1280, kH = 720;
constexpr float kWidth = 0.2f;

class ImageTargetBehaviourTest : public testing::EngineTest {
protected:
    void SetUp() override {
        engine().CreateEmptyScene("AR");
        // The system comes before the target because the target registers as it is added: its
        // status is already Lost before the first step.
        system = &ImageTrackingSystem::Install(engine());
        picture = testing::ShapesPicture(320, 240, 7);
        camera = Texture::Make(kW, kH);
        system->SetCameraPicture(camera, 60.f);
        auto& go = GameObject::Create("pack");
        target = &go.AddComponent<ImageTargetBehaviour>("pack", picture, kWidth);
        auto& pet = GameObject::Create("pet");
        pet.transform().SetParent(&go.transform());
        petObject = &pet;
        target->onTargetFound.AddListener([this](ImageTargetBehaviour&) { ++found; });
        target->onTargetLost.AddListener([this](ImageTargetBehaviour&) { ++lost; });
    }
    // The engine outlives this fixture's fields, and its shutdown disables (and so loses) the target.
    void TearDown() override {
        target->onTargetFound.RemoveAllListeners();
        target->onTargetLost.RemoveAllListeners();
    }
    // What the camera sees: the room, with the print at `pose` unless it is hidden.
    void Show(const PastePose* pose) {
        // The room is built anew each time, so a print shown earlier leaves no trace.
        TexturePtr room = testing::ShapesPicture(kW, kH, 99, 120);
        if (pose)
            testing::Paste(*room, *picture, testing::PasteHomography(*picture, kWidth, *pose,
                                                                     CameraIntrinsics::FromFieldOfView(kW, kH, 60.f)));
        // Writes into the texture the system was given instead of replacing it. The room has the
        // same kW x kH size, so the copy fills it exactly.
        camera->Edit([&](std::span<Rgba8> px) { std::copy(room->pixels().begin(), room->pixels().end(), px.begin()); });
    }
    // One frame hands the picture over, the next applies what the tracker saw.
    void TrackOnce() {
        Step();
        // Without this wait the second step could run before the tracker has finished, and the
        // result would depend on timing.
        system->WaitForTracking();
        Step();
    }

    // The raw pointers refer to objects that the engine and its scene hold; the fixture does not
    // delete them.
    ImageTrackingSystem* system = nullptr;
    TexturePtr picture, camera;
    ImageTargetBehaviour* target = nullptr;
    GameObject* petObject = nullptr;
    int found = 0, lost = 0;
};

TEST_F(ImageTargetBehaviourTest, ChildrenWaitHiddenUntilThePrintIsSeen) {
    EXPECT_EQ(target->status(), TargetStatus::Lost);
    Step();
    EXPECT_FALSE(petObject->activeSelf()) << "hidden from the first frame";
    Show(nullptr);
    TrackOnce();
    EXPECT_FALSE(target->isTracked());
    EXPECT_FALSE(petObject->activeSelf());
    EXPECT_EQ(found, 0);
}

TEST_F(ImageTargetBehaviourTest, APetStandsOnTheSeenPrintAndHidesWhenItIsCovered) {
    PastePose pose{-30, 10, {0.02f, 0.04f, 0.5f}};
    Show(&pose);
    TrackOnce();
    ASSERT_TRUE(target->isTracked());
    EXPECT_TRUE(petObject->activeSelf());
    EXPECT_EQ(found, 1);
    // The pose is recovered from pixels, so it is compared within 0.01 units and 2 degrees rather
    // than exactly.
    EXPECT_LT(glm::length(target->transform().position() - pose.EnginePosition()), 0.01f);
    EXPECT_LT(Angle(target->transform().rotation(), pose.EngineRotation()), 2.f);

    TrackOnce();  // still seen: no second event
    EXPECT_EQ(found, 1);

    Show(nullptr);
    TrackOnce();
    EXPECT_FALSE(target->isTracked());
    EXPECT_FALSE(petObject->activeSelf());
    EXPECT_EQ(lost, 1);
}

TEST_F(ImageTargetBehaviourTest, TheDriversSettleWaitsForTheSightingToBeApplied) {
    PastePose pose{0, 0, {0, 0, 0.5f}};
    Show(&pose);
    // No TrackOnce here: Settle itself has to keep going until the sighting has reached the
    // target.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(target->isTracked());
    EXPECT_FALSE(system->busy());
}

TEST_F(ImageTargetBehaviourTest, PosesAreSeenFromTheArCamera) {
    auto& arCamera = GameObject::Create("AR Camera");
    arCamera.transform().SetPosition({1, 2, 3});
    arCamera.transform().SetRotation(AngleAxis(90, Vec3s::up));
    // Poses are measured relative to the camera. With this viewpoint the print's 0.5 units of
    // depth are added to the camera's position along its facing: (1, 2, 3) becomes (1.5, 2, 3).
    system->SetViewpoint(&arCamera.transform());
    PastePose pose{0, 0, {0, 0, 0.5f}};
    Show(&pose);
    TrackOnce();
    ASSERT_TRUE(target->isTracked());
    // Half a unit ahead of a camera turned to face +x.
    EXPECT_LT(glm::length(target->transform().position() - Vec3(1.5f, 2, 3)), 0.01f);
}

TEST_F(ImageTargetBehaviourTest, SwitchingTrackingOffLosesTheTarget) {
    PastePose pose{0, 0, {0, 0, 0.5f}};
    Show(&pose);
    TrackOnce();
    ASSERT_TRUE(target->isTracked());
    system->SetTrackingEnabled(false);
    // The target is lost at once, without a step in between.
    EXPECT_FALSE(target->isTracked());
    EXPECT_FALSE(petObject->activeSelf());
    TrackOnce();
    EXPECT_FALSE(target->isTracked()) << "no picture is tracked while off";
    system->SetTrackingEnabled(true);
    // The camera still shows the print, so one round is enough to find it again.
    TrackOnce();
    EXPECT_TRUE(target->isTracked());
}

TEST_F(ImageTargetBehaviourTest, AFeaturelessPrintIsRefusedAndNeverTracked) {
    auto& go = GameObject::Create("blank");
    auto& blank = go.AddComponent<ImageTargetBehaviour>("blank", Texture::Make(200, 200, Rgba8{250, 250, 250, 255}), kWidth);
    // A single flat colour gives the tracker nothing to recognise, so the target is refused as it
    // is added and its status does not change later, even while tracking runs.
    EXPECT_EQ(blank.status(), TargetStatus::NotRegistered);
    EXPECT_TRUE(Log::Contains("Image target blank refused", LogLevel::Error));
    PastePose pose{0, 0, {0, 0, 0.5f}};
    Show(&pose);
    TrackOnce();
    EXPECT_EQ(blank.status(), TargetStatus::NotRegistered);
    EXPECT_TRUE(target->isTracked()) << "the other target is unaffected";
}

TEST_F(ImageTargetBehaviourTest, DisablingATrackedTargetReportsItLost) {
    PastePose pose{0, 0, {0, 0, 0.5f}};
    Show(&pose);
    TrackOnce();
    ASSERT_TRUE(target->isTracked());
    target->SetEnabled(false);
    EXPECT_EQ(lost, 1);
    // Disabling also takes the target out of the tracker, and enabling registers it again. The
    // child stays hidden after that, because the print has to be seen anew.
    EXPECT_EQ(system->tracker().targetCount(), 0u);
    target->SetEnabled(true);
    EXPECT_EQ(system->tracker().targetCount(), 1u);
    EXPECT_FALSE(petObject->activeSelf());
}

}  // namespace
}  // namespace vexa
