#pragma once
// The device cameras of this machine and the frame step of the playing ones. What is offered: the
// one camera given on the command line (a /dev/videoN device or a video or picture file), else the
// V4L2 devices present, else a generated test scene facing back and one facing front. Playing
// cameras take their newest picture at the start of each frame, on real time.
#include <string>
#include <vector>

#include "engine/camera/camera_source.h"
#include "engine/core/engine.h"

namespace vexa {

class WebCamTexture;

class CameraSystem : public FrameSystem {
public:
    static constexpr const char* kBackTestScene = "Test scene (back)";
    static constexpr const char* kFrontTestScene = "Test scene (front)";
    // The option that asks for the test scenes even where a device exists.
    static constexpr const char* kTestSceneOption = "test";

    static CameraSystem& Install(Engine& engine);
    static CameraSystem* Find();

    explicit CameraSystem(Engine& engine) : engine_(engine) {}
    ~CameraSystem() override;

    // A device path ("/dev/video2"), a file, or kTestSceneOption; empty looks for devices.
    void SetCameraOption(std::string option) { option_ = std::move(option); }
    const std::string& cameraOption() const { return option_; }
    std::vector<WebCamDevice> devices() const;
    size_t playingCount() const { return playing_.size(); }

    void OnFrameStart() override;
    int order() const override { return -50; }  // before the systems that read camera pictures

private:
    friend class WebCamTexture;
    void Track(WebCamTexture& texture);
    void Untrack(WebCamTexture& texture);

    Engine& engine_;
    std::string option_;
    std::vector<WebCamTexture*> playing_;  // each unregisters itself when it stops or dies
};

}  // namespace vexa
