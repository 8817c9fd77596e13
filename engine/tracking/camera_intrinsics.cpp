/*
 * Turns a picture size and a vertical angle into focal lengths and a centre.
 */
#include "engine/tracking/camera_intrinsics.h"

#include <algorithm>
#include <cmath>

namespace vexa {

CameraIntrinsics CameraIntrinsics::FromFieldOfView(int width, int height, float verticalFovDegrees) {
    CameraIntrinsics k;
    if (width <= 0 || height <= 0) return k;
    const float fov = std::clamp(verticalFovDegrees, 1.f, 170.f) * 3.14159265f / 180.f;
    k.width = width;
    k.height = height;
    // Half the height over the tangent of half the angle: 480 rows at 60 degrees give 240 / 0.577,
    // about 416 pixels.
    k.fy = 0.5f * static_cast<float>(height) / std::tan(0.5f * fov);
    k.fx = k.fy;
    k.cx = 0.5f * static_cast<float>(width);
    k.cy = 0.5f * static_cast<float>(height);
    return k;
}

}  // namespace vexa
