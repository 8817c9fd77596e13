#pragma once
// Finds registered target pictures in one camera picture: ORB features matched against each target's,
// a homography fitted with RANSAC, and the target's pose from PnP with the camera's intrinsics.
// Synchronous and single-threaded; ImageTracker runs it off the main thread.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"
#include "engine/tracking/camera_intrinsics.h"

namespace vexa {

// Where a target is, seen from the camera, in the engine's axes (x right, y up, z forward from the
// lens). The target's own axes: x along the picture's width, z towards its top edge, y out of the
// printed side, so an object placed at the pose stands on the picture. Units: the target's width unit.
struct TargetPose {
    Vec3 position{0.f};
    Quat rotation = QuatIdentity();
};

struct TargetSighting {
    std::string name;
    bool found = false;
    TargetPose pose;
    std::array<Vec2, 4> corners{};  // picture corners in the frame's pixels: top-left, top-right, bottom-right, bottom-left
    int inliers = 0;
};

// A camera picture's gray levels, row 0 on top.
struct GrayFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    static GrayFrame FromPixels(int width, int height, const Rgba8* rgba);
};

class TargetMatcher {
public:
    // A target needs this many features to be found again reliably.
    static constexpr int kMinTargetFeatures = 80;
    // Matches that must agree with the homography before a target counts as found.
    static constexpr int kMinInliers = 15;

    TargetMatcher();
    ~TargetMatcher();
    TargetMatcher(const TargetMatcher&) = delete;
    TargetMatcher& operator=(const TargetMatcher&) = delete;

    // `width` is the printed picture's width (metres, or any unit the scene uses). False, with a log
    // line, when the picture is empty, the width is not positive, the name is taken or it has too
    // few features.
    bool AddTarget(const std::string& name, const Texture& picture, float width);
    bool RemoveTarget(const std::string& name);
    size_t targetCount() const;
    std::vector<std::string> targetNames() const;

    // One sighting per target, in the order they were added.
    std::vector<TargetSighting> Match(const GrayFrame& frame, const CameraIntrinsics& camera) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexa
