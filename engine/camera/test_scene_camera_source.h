#pragma once
// A camera picture drawn by code: colour bars with a square that crosses the picture once every two
// seconds, so a screen without a camera still shows something alive. The front-facing scene is drawn
// mirrored in other colours so a front/back switch shows.
#include "engine/camera/camera_source.h"

namespace vexa {

class TestSceneCameraSource : public CameraSource {
public:
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 4096;

    explicit TestSceneCameraSource(bool frontFacing) : front_(frontFacing) {}

    std::string Open(int requestedWidth, int requestedHeight, int requestedFps) override;
    bool Grab(double seconds, Texture& into) override;
    void Close() override {}

    // The scene's picture number `index` (tests compare against it).
    void Draw(int64_t index, Texture& into) const;
    // Where the moving square's left edge is in picture `index`.
    int SquareX(int64_t index) const;

private:
    bool front_;
    int width_ = 0, height_ = 0, fps_ = 30;
    int64_t last_ = -1;
};

}  // namespace vexa
