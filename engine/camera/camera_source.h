#pragma once
// Where a device camera's pictures come from: a V4L2 device, a video or still picture standing in
// for one, or a generated test scene. A source is opened at a requested size (the source may give
// another) and asked once a frame for the newest picture.
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace vexa {

enum class CameraKind { Device, File, TestScene };

struct WebCamDevice {
    std::string name;          // what WebCamTexture is given; for a device or file, its path
    bool isFrontFacing = false;
    CameraKind kind = CameraKind::TestScene;
};

class CameraSource {
public:
    virtual ~CameraSource() = default;
    // Empty on success, else why the source cannot be opened.
    virtual std::string Open(int requestedWidth, int requestedHeight, int requestedFps) = 0;
    // The newest picture at `seconds` since the source started, into `into` (resized to the picture);
    // false when there is nothing new since the last call.
    virtual bool Grab(double seconds, Texture& into) = 0;
    virtual void Close() = 0;
    // Blocks until background work for the next pictures is done (tests step deterministically).
    virtual void WaitIdle() {}

    static std::unique_ptr<CameraSource> For(const WebCamDevice& device);
};

}  // namespace vexa
