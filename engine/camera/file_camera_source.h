#pragma once
// A file standing in for a camera: a still picture (PNG or JPEG) shown as one picture, or a video
// that plays on a loop at its own size and rate.
#include <memory>
#include <string>

#include "engine/camera/camera_source.h"

namespace vexa {

class VideoDecoder;
struct VideoFrame;

class FileCameraSource : public CameraSource {
public:
    explicit FileCameraSource(std::string path);
    ~FileCameraSource() override;

    std::string Open(int requestedWidth, int requestedHeight, int requestedFps) override;
    bool Grab(double seconds, Texture& into) override;
    void Close() override;

    bool isVideo() const { return decoder_ != nullptr; }
    void WaitIdle() override;

private:
    void Show(const VideoFrame& frame, Texture& into);

    std::string path_;
    TexturePtr picture_;
    bool pictureShown_ = false;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<VideoFrame> first_;  // shown again at a loop point while the decoder restarts
    double loopStart_ = 0;   // camera time at which the current pass of the video began
    double lastTime_ = 0;    // of the last picture shown, in the video
    double frameLength_ = 0;
};

}  // namespace vexa
