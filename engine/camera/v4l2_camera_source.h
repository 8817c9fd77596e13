#pragma once
// A Linux video device (/dev/videoN) read through V4L2 memory-mapped buffers on a thread of its own,
// keeping only the newest picture. YUYV is asked for first, then MJPEG.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera/camera_source.h"

namespace vexa {

class V4l2CameraSource : public CameraSource {
public:
    explicit V4l2CameraSource(std::string path) : path_(std::move(path)) {}
    ~V4l2CameraSource() override;

    std::string Open(int requestedWidth, int requestedHeight, int requestedFps) override;
    bool Grab(double seconds, Texture& into) override;
    void Close() override;

    // Video devices present on this machine (/dev/video0 ... in order).
    static std::vector<std::string> ListDevices();

private:
    struct Buffer {
        void* data = nullptr;
        size_t length = 0;
    };
    std::string Configure(int width, int height, int fps);
    std::string StartStreaming();
    void Capture();
    void Convert(const uint8_t* data, size_t size);

    std::string path_;
    int fd_ = -1;
    uint32_t format_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Buffer> buffers_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Rgba8> newest_;  // under mutex_
    bool fresh_ = false;
};

}  // namespace vexa
