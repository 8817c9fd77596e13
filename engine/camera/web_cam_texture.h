#pragma once
// A device camera's live picture in a texture. Choose a camera from devices() (front or back facing),
// ask for a size and rate, Play; the picture changes at the start of the frames that bring a new one.
// A camera that cannot be opened leaves the texture not playing, its permission denied, and one
// warning in the log.
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera_source.h"
#include "engine/render/texture.h"

namespace vexa {

class CameraSystem;

enum class CameraPermission { Granted, Denied };

class WebCamTexture {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;
    static constexpr int kDefaultFps = 30;
    // The size reported before the first picture arrives.
    static constexpr int kPlaceholderSide = 16;

    // An empty name takes the first camera offered.
    explicit WebCamTexture(std::string deviceName = {}, int requestedWidth = kDefaultWidth,
                           int requestedHeight = kDefaultHeight, int requestedFPS = kDefaultFps);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    // The cameras of the running engine (none without one).
    static std::vector<WebCamDevice> devices();
    // The name of the first camera facing that way, else of the first camera; empty when there is none.
    static std::string FirstFacing(bool front);
    // Whether the app may read the camera; a denial is logged.
    static CameraPermission CheckPermission(const std::string& deviceName = {});

    const std::string& deviceName() const { return deviceName_; }
    // Used at the next Play after a Stop.
    void SetDeviceName(std::string name) { deviceName_ = std::move(name); }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    int requestedFPS() const { return requestedFps_; }
    void SetRequestedWidth(int w) { requestedWidth_ = w; }
    void SetRequestedHeight(int h) { requestedHeight_ = h; }
    void SetRequestedFPS(int fps) { requestedFps_ = fps; }

    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // A new picture arrived at the start of this frame.
    bool didUpdateThisFrame() const { return updated_; }
    CameraPermission permission() const { return permission_; }
    // The camera chosen at the last Play (facing, kind).
    const WebCamDevice& device() const { return device_; }

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    // Desktop cameras and the stand-ins deliver upright pictures.
    int videoRotationAngle() const { return 0; }
    bool videoVerticallyMirrored() const { return false; }
    // The live picture: the same texture from construction on, changed in place.
    const TexturePtr& texture() const { return texture_; }
    std::vector<Rgba8> GetPixels() const;
    // Blocks until the source's background work for the next pictures is done (tests).
    void WaitForSource();

private:
    friend class CameraSystem;
    // CameraSystem, once a frame.
    void Update(double dt);
    void Detach() { system_ = nullptr; }

    std::string deviceName_;
    int requestedWidth_, requestedHeight_, requestedFps_;
    WebCamDevice device_;
    std::unique_ptr<CameraSource> source_;
    TexturePtr texture_;
    CameraSystem* system_ = nullptr;  // while playing
    CameraPermission permission_ = CameraPermission::Granted;
    bool playing_ = false;
    bool paused_ = false;
    bool updated_ = false;
    bool justStarted_ = false;
    double clock_ = 0;
};

}  // namespace vexa
