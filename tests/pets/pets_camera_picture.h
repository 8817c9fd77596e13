#pragma once
// What the AR view's camera sees in the pets tests: a busy room, with printed picture 0 lying in it
// or without it.
#include "engine/tracking/camera_intrinsics.h"
#include "pets/common/pet_models.h"
#include "tests/engine/tracking/tracking_test_scene.h"

namespace pombo::testing {

inline constexpr int kCameraWidth = 640, kCameraHeight = 480;

// A room with printed picture 0 lying in it, as the camera sees it, or the room alone.
inline vexa::TexturePtr CameraPicture(bool withPrint) {
    vexa::TexturePtr room = vexa::testing::ShapesPicture(kCameraWidth, kCameraHeight, 99, 80);
    if (withPrint) {
        const vexa::TexturePtr print = pets::TrackedPicture(0);
        vexa::testing::PastePose pose;
        pose.tiltX = -20;
        pose.position = {0, 0, 0.5f};
        const auto k = vexa::CameraIntrinsics::FromFieldOfView(kCameraWidth, kCameraHeight, 60.f);
        vexa::testing::Paste(*room, *print, vexa::testing::PasteHomography(*print, 0.25f, pose, k));
    }
    return room;
}

}  // namespace pombo::testing
