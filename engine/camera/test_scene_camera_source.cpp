/*
 * Draws a numbered test picture from nothing but its index and the opened size, so the same index
 * gives the same picture. Grab turns time into an index and draws only when that index changes.
 * Open must come first, since it sets the size and rate.
 */
#include "engine/camera/test_scene_camera_source.h"

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {
constexpr Rgba8 kBackBars[] = {{235, 235, 235, 255}, {235, 235, 16, 255}, {16, 235, 235, 255}, {16, 235, 16, 255},
                               {235, 16, 235, 255},  {235, 16, 16, 255},  {16, 16, 235, 255},  {16, 16, 16, 255}};
constexpr Rgba8 kSquare{255, 128, 0, 255};
constexpr double kCrossingSeconds = 2.0;
}  // namespace

std::string TestSceneCameraSource::Open(int requestedWidth, int requestedHeight, int requestedFps) {
    width_ = std::clamp(requestedWidth, kMinSide, kMaxSide);
    height_ = std::clamp(requestedHeight, kMinSide, kMaxSide);
    fps_ = std::clamp(requestedFps, 1, 120);
    // Grab never computes a negative index, so -1 makes the first call draw.
    last_ = -1;
    return {};
}

bool TestSceneCameraSource::Grab(double seconds, Texture& into) {
    // The small addend keeps rounding from holding a picture back: 2.9999999 counts as picture 3.
    const int64_t index = static_cast<int64_t>(std::floor(std::max(0.0, seconds) * fps_ + 1e-6));
    if (index == last_) return false;
    last_ = index;
    Draw(index, into);
    return true;
}

int TestSceneCameraSource::SquareX(int64_t index) const {
    const int64_t period = std::max<int64_t>(1, std::llround(kCrossingSeconds * fps_));
    const int side = height_ / 4;
    // At 640x480 and 30 fps the side is 120 and the period 60, so picture 30 puts the square at 30
    // * 520 / 60 = 260. Picture 60 starts again at 0.
    return static_cast<int>((index % period) * (width_ - side) / period);
}

void TestSceneCameraSource::Draw(int64_t index, Texture& into) const {
    if (into.width() != width_ || into.height() != height_) into.Create(width_, height_);
    const int side = height_ / 4, squareX = SquareX(index), squareY = (height_ - side) / 2;
    into.Edit([&](std::span<Rgba8> px) {
        // Every row of bars is the same: draw one and copy it.
        std::span<Rgba8> first = px.subspan(0, width_);
        for (int x = 0; x < width_; ++x) {
            // Multiplying before dividing spreads the remainder over the bars: at width 640, x =
            // 100 gives 800 / 640 = bar 1.
            int bar = x * 8 / width_;
            Rgba8 c = kBackBars[front_ ? 7 - bar : bar];
            // Rotating the channels changes the colours: yellow (235, 235, 16) becomes cyan (16,
            // 235, 235).
            first[x] = front_ ? Rgba8{c.b, c.r, c.g, 255} : c;
        }
        for (int y = 1; y < height_; ++y) std::copy(first.begin(), first.end(), px.begin() + static_cast<size_t>(y) * width_);
        for (int y = squareY; y < squareY + side; ++y)
            std::fill_n(px.begin() + static_cast<size_t>(y) * width_ + squareX, side, kSquare);
    });
}

}  // namespace vexa
