/*
 * Decides which cameras are offered, builds the source that fits each kind, and steps the playing
 * textures once a frame. Textures enter and leave a shared list of plain pointers through Track
 * and Untrack, and OnFrameStart walks a copy of that list. The list does not own the textures, so
 * the destructor detaches those still in it.
 */
#include "engine/camera/camera_system.h"

#include <algorithm>

#include "engine/camera/file_camera_source.h"
#include "engine/camera/test_scene_camera_source.h"
#include "engine/camera/v4l2_camera_source.h"
#include "engine/camera/web_cam_texture.h"

namespace vexa {

std::unique_ptr<CameraSource> CameraSource::For(const WebCamDevice& device) {
    switch (device.kind) {
        case CameraKind::Device: return std::make_unique<V4l2CameraSource>(device.name);
        case CameraKind::File: return std::make_unique<FileCameraSource>(device.name);
        case CameraKind::TestScene: break;
    }
    return std::make_unique<TestSceneCameraSource>(device.isFrontFacing);
}

CameraSystem& CameraSystem::Install(Engine& engine) {
    // A second call returns the system already installed, so it is added to the frame steps once.
    if (CameraSystem* existing = engine.FindService<CameraSystem>()) return *existing;
    CameraSystem& system = engine.SetService(std::make_unique<CameraSystem>(engine));
    engine.AddSystem(&system);
    return system;
}

CameraSystem* CameraSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<CameraSystem>() : nullptr;
}

CameraSystem::~CameraSystem() {
    // Detach runs while the list is being walked, so it must not call Untrack, which would erase
    // from playing_ under the loop.
    for (WebCamTexture* t : playing_) t->Detach();
}

std::vector<WebCamDevice> CameraSystem::devices() const {
    const std::vector<WebCamDevice> testScenes{{kBackTestScene, false, CameraKind::TestScene},
                                               {kFrontTestScene, true, CameraKind::TestScene}};
    // Must come before the general case below, which would take "test" for a file path.
    if (option_ == kTestSceneOption) return testScenes;
    if (!option_.empty()) {
        // A laptop's camera faces the user; a file stands in for the phone's back camera.
        const bool isDevice = option_.rfind("/dev/", 0) == 0;
        return {WebCamDevice{option_, isDevice, isDevice ? CameraKind::Device : CameraKind::File}};
    }
    std::vector<WebCamDevice> found;
    for (const std::string& path : V4l2CameraSource::ListDevices()) found.push_back({path, true, CameraKind::Device});
    return found.empty() ? testScenes : found;
}

void CameraSystem::Track(WebCamTexture& texture) {
    // Kept free of duplicates so that a texture is not advanced twice in one frame.
    if (std::find(playing_.begin(), playing_.end(), &texture) == playing_.end()) playing_.push_back(&texture);
}

void CameraSystem::Untrack(WebCamTexture& texture) {
    playing_.erase(std::remove(playing_.begin(), playing_.end(), &texture), playing_.end());
}

void CameraSystem::OnFrameStart() {
    const double dt = engine_.time().unscaledDeltaTime;
    // A texture stopped by another's update leaves the list; work on a copy.
    std::vector<WebCamTexture*> playing = playing_;
    // The pointer is looked up in the live list before it is used, because an earlier Update may
    // have stopped or destroyed that texture. One added during the loop waits for the next frame.
    for (WebCamTexture* t : playing)
        if (std::find(playing_.begin(), playing_.end(), t) != playing_.end()) t->Update(dt);
}

}  // namespace vexa
