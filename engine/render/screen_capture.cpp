/*
 * Fetches the screen's picture from the running render system and can write it out as a PNG.
 * Failure comes back as null or false.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_system.h"

namespace vexa {

TexturePtr ScreenCapture::CaptureScreenshotAsTexture() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) {
        Log::Error("ScreenCapture: no render system is running");
        return nullptr;
    }
    return system->ReadScreen();
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    const TexturePtr picture = CaptureScreenshotAsTexture();
    // Nothing is logged here, as a lacking render system has already been reported by the call
    // above.
    if (!picture) return false;
    if (!SavePng(*picture, path)) {
        Log::Error("ScreenCapture: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace vexa
