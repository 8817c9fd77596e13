#pragma once
// The pinhole model of a camera picture: focal lengths and principal point in pixels. Phone and web
// cameras report none, so they are derived from the picture size and a field of view.
namespace vexa {

struct CameraIntrinsics {
    // A typical phone or laptop camera sees about this much from top to bottom.
    static constexpr float kDefaultVerticalFov = 60.f;

    float fx = 0, fy = 0;  // pixels
    float cx = 0, cy = 0;  // pixels from the top-left corner
    int width = 0, height = 0;

    // Square pixels, the principal point in the middle.
    static CameraIntrinsics FromFieldOfView(int width, int height, float verticalFovDegrees = kDefaultVerticalFov);
    bool valid() const { return fx > 0 && fy > 0 && width > 0 && height > 0; }
};

}  // namespace vexa
