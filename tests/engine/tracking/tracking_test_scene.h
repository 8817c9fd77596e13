#pragma once
// Synthetic camera pictures for the tracking tests and benchmarks: a detailed target picture, a
// cluttered background, and the target pasted in at a known pose through its homography.
#include <array>
#include <cmath>
#include <random>

#include "engine/math/math.h"
#include "engine/render/texture.h"
#include "engine/tracking/camera_intrinsics.h"

namespace vexa::testing {

// Rectangles and discs of random colours: plenty of corners for a feature detector.
inline TexturePtr ShapesPicture(int width, int height, uint32_t seed, int shapes = 300) {
    TexturePtr t = Texture::Make(width, height, Rgba8{128, 128, 128, 255});
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    t->Edit([&](std::span<Rgba8> px) {
        for (int s = 0; s < shapes; ++s) {
            Rgba8 c{static_cast<uint8_t>(pick(256)), static_cast<uint8_t>(pick(256)), static_cast<uint8_t>(pick(256)), 255};
            int cx = pick(width), cy = pick(height), r = 3 + pick(std::max(4, width / 12));
            bool disc = pick(2) == 0;
            for (int y = std::max(0, cy - r); y < std::min(height, cy + r); ++y)
                for (int x = std::max(0, cx - r); x < std::min(width, cx + r); ++x)
                    if (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) px[static_cast<size_t>(y) * width + x] = c;
        }
    });
    return t;
}

// A pose in the camera's OpenCV axes (x right, y down, z forward): the target is turned by
// `tiltX` then `turnY` degrees and put at `position` (units of the target's width).
struct PastePose {
    float tiltX = 0, turnY = 0;
    Vec3 position{0, 0, 0.5f};

    glm::dmat3 Rotation() const {
        const double ax = tiltX * M_PI / 180, ay = turnY * M_PI / 180;
        const glm::dmat3 rx(1, 0, 0, 0, std::cos(ax), std::sin(ax), 0, -std::sin(ax), std::cos(ax));
        const glm::dmat3 ry(std::cos(ay), 0, -std::sin(ay), 0, 1, 0, std::sin(ay), 0, std::cos(ay));
        return ry * rx;
    }
    // The engine's view of the same pose: y up, and the target's axes as the tracker reports them.
    Vec3 EnginePosition() const { return {position.x, -position.y, position.z}; }
    Quat EngineRotation() const {
        const glm::dmat3 flipY(1, 0, 0, 0, -1, 0, 0, 0, 1);
        // columns: the target's x, y (out of the print), z (up the picture) in its plane axes
        const glm::dmat3 axes(glm::dvec3(1, 0, 0), glm::dvec3(0, 0, -1), glm::dvec3(0, -1, 0));
        return glm::normalize(Quat(glm::mat3(flipY * Rotation() * axes)));
    }
};

// Target pixel (u, v) to frame pixel, for a target `width` units wide.
inline glm::dmat3 PasteHomography(const Texture& target, float width, const PastePose& pose, const CameraIntrinsics& k) {
    const double s = width / target.width();
    const glm::dmat3 r = pose.Rotation();
    const glm::dmat3 plane(r[0], r[1], glm::dvec3(pose.position));       // [r1 r2 t]
    const glm::dmat3 toPlane(s, 0, 0, 0, s, 0, -0.5 * target.width() * s, -0.5 * target.height() * s, 1);
    const glm::dmat3 cam(k.fx, 0, 0, 0, k.fy, 0, k.cx, k.cy, 1);
    return cam * plane * toPlane;
}

inline Vec2 Project(const glm::dmat3& h, double u, double v) {
    glm::dvec3 p = h * glm::dvec3(u, v, 1);
    return {static_cast<float>(p.x / p.z), static_cast<float>(p.y / p.z)};
}

// Draws `target` into `frame` through `h` (nearest pixel: the tracker must cope with aliasing).
inline void Paste(Texture& frame, const Texture& target, const glm::dmat3& h) {
    const glm::dmat3 inv = glm::inverse(h);
    const int w = frame.width();
    frame.Edit([&](std::span<Rgba8> px) {
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < w; ++x) {
                glm::dvec3 q = inv * glm::dvec3(x + 0.5, y + 0.5, 1);
                if (q.z <= 0) continue;
                int u = static_cast<int>(std::floor(q.x / q.z)), v = static_cast<int>(std::floor(q.y / q.z));
                if (u < 0 || v < 0 || u >= target.width() || v >= target.height()) continue;
                px[static_cast<size_t>(y) * w + x] = target.GetPixel(u, v);
            }
    });
}

}  // namespace vexa::testing
