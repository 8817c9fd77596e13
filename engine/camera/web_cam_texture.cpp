/*
 * Plays one camera into one texture. Play looks the camera up in the CameraSystem's list, opens a
 * CameraSource for it and registers with the system, whose Update call each frame then grabs the
 * picture for this texture's own clock. Pause stops that clock but keeps the source open; Stop and
 * the destructor unregister before the source goes. A failed Play drops the source and leaves
 * playing_ false, so a later Play starts afresh.
 */
#include "engine/camera/web_cam_texture.h"

#include <unistd.h>

#include <algorithm>

#include "engine/camera/camera_system.h"
#include "engine/core/log.h"

namespace vexa {
namespace {

CameraSystem* System() {
    Engine* engine = Engine::currentOrNull();
    return engine ? &CameraSystem::Install(*engine) : nullptr;
}

// The named camera, or the first one for an empty name.
const WebCamDevice* FindDevice(const std::vector<WebCamDevice>& all, const std::string& name) {
    // The result points into `all`, so the caller keeps that list alive while using it. A name
    // that matches nothing gives null; only an empty name falls back to the first camera.
    if (all.empty()) return nullptr;
    if (name.empty()) return &all.front();
    auto it = std::find_if(all.begin(), all.end(), [&](const WebCamDevice& d) { return d.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFps_(requestedFPS),
      texture_(Texture::Make(kPlaceholderSide, kPlaceholderSide, Rgba8{0, 0, 0, 255}, "camera")) {}

WebCamTexture::~WebCamTexture() {
    // Set only between a successful Play and Stop; Detach clears it too, and then there is nothing
    // to unregister from.
    if (system_) system_->Untrack(*this);
}

std::vector<WebCamDevice> WebCamTexture::devices() {
    CameraSystem* system = System();
    return system ? system->devices() : std::vector<WebCamDevice>{};
}

std::string WebCamTexture::FirstFacing(bool front) {
    std::vector<WebCamDevice> all = devices();
    for (const WebCamDevice& d : all)
        if (d.isFrontFacing == front) return d.name;
    return all.empty() ? std::string() : all.front().name;
}

CameraPermission WebCamTexture::CheckPermission(const std::string& deviceName) {
    std::vector<WebCamDevice> all = devices();
    const WebCamDevice* d = FindDevice(all, deviceName);
    if (!d) {
        Log::Warning("Camera permission denied: there is no camera" + (deviceName.empty() ? "" : " named " + deviceName));
        return CameraPermission::Denied;
    }
    if (d->kind == CameraKind::TestScene) return CameraPermission::Granted;
    // Cameras of kind Device must be readable and writable, other kinds only readable; the name
    // serves as the file path.
    const int mode = d->kind == CameraKind::Device ? R_OK | W_OK : R_OK;
    if (access(d->name.c_str(), mode) == 0) return CameraPermission::Granted;
    Log::Warning("Camera permission denied: " + d->name + " cannot be opened by this user");
    return CameraPermission::Denied;
}

void WebCamTexture::Play() {
    // Already playing or paused: only the pause is lifted, so the clock goes on where it stood and
    // a changed name or size waits for a Stop.
    if (playing_) {
        paused_ = false;
        return;
    }
    std::vector<WebCamDevice> all = devices();
    const WebCamDevice* d = FindDevice(all, deviceName_);
    if (!d) {
        Log::Warning("Camera " + (deviceName_.empty() ? std::string("(any)") : deviceName_) +
                     ": no such camera; the picture stays still");
        return;
    }
    // Copied, because d points into the local list.
    device_ = *d;
    source_ = CameraSource::For(device_);
    std::string error = source_->Open(requestedWidth_, requestedHeight_, requestedFps_);
    if (!error.empty()) {
        source_.reset();
        permission_ = CameraPermission::Denied;
        Log::Warning("Camera " + device_.name + " cannot be opened (" + error + "); camera permission reported as denied");
        return;
    }
    permission_ = CameraPermission::Granted;
    Log::Message("Camera " + device_.name + " playing, asked for " + std::to_string(requestedWidth_) + "x" +
                 std::to_string(requestedHeight_));
    playing_ = true;
    paused_ = false;
    clock_ = 0;
    justStarted_ = true;
    system_ = System();
    if (system_) system_->Track(*this);
}

void WebCamTexture::Pause() {
    if (playing_) paused_ = true;
    updated_ = false;
}

void WebCamTexture::Stop() {
    if (system_) system_->Untrack(*this);
    system_ = nullptr;
    source_.reset();
    playing_ = paused_ = updated_ = false;
}

// With steps of 0.5, 0.25 and 0.25 s the source is asked for times 0, 0.25 and 0.5: the first dt
// is not counted. updated_ is cleared first, so a paused frame reports no new picture.
void WebCamTexture::Update(double dt) {
    updated_ = false;
    if (!playing_ || paused_ || !source_) return;
    // The first frame after Play takes the picture at time 0.
    if (justStarted_)
        justStarted_ = false;
    else
        clock_ += dt;
    updated_ = source_->Grab(clock_, *texture_);
}

void WebCamTexture::WaitForSource() {
    if (source_) source_->WaitIdle();
}

std::vector<Rgba8> WebCamTexture::GetPixels() const {
    return std::vector<Rgba8>(texture_->pixels().begin(), texture_->pixels().end());
}

}  // namespace vexa
