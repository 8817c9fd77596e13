/*
 * Captures a view and shares it in timed sequences that meet in `screenShotRender`: Capture fills
 * it from the camera's texture, and Sharing reads it back, writes the PNG and opens the sheet. A
 * share does not capture by itself, so CustomEventShare called alone sends whatever was captured
 * last. `sceneName`, taken in Start, decides the file name, the subject and whether the event is
 * sent.
 */
#include "rezazavezaz/share/screenshot_share.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/share_sheet.h"
#include "engine/render/image_codec.h"
#include "rezazavezaz/common/mm_events.h"
#include "services/app_links.h"

namespace pombo {

namespace {

// Nearest-neighbour copy of `from` at the size of `to`.
vexa::TexturePtr ScaledTo(const vexa::Texture& from, int width, int height) {
    auto out = vexa::Texture::Make(width, height);
    out->Edit([&](std::span<vexa::Rgba8> pixels) {
        for (int y = 0; y < height; ++y) {
            // Integer division keeps the source row in range: going from 800 rows to 400, row 3
            // reads row 6 and the last, 399, reads 798.
            const int sy = y * from.height() / height;
            for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = from.GetPixel(x * from.width() / width, sy);
        }
    });
    return out;
}

}  // namespace

void ScreenshotShare::Awake() {
    BindMessage("ScreenShot", [this] { ScreenShot(); });
    BindMessage("InstantCaptureAndShare", [this] { InstantCaptureAndShare(); });
    BindMessage("CustomEventShare", [this] { CustomEventShare(); });
}

void ScreenshotShare::Start() {
    // The scene this component belongs to: while an additive switch is still finishing, the scene
    // being left can be the active one for a frame, and its name would mislabel the picture.
    if (vexa::Scene* scene = gameObject().scene()) sceneName = scene->name();
}

std::string ScreenshotShare::SharedFilePath() const {
    // The suffix is appended as it stands, braces included: scene "RezazaVezaz" gives
    // "RezazaVezaz{0}.png".
    return (std::filesystem::path(vexa::Application::temporaryCachePath()) / (sceneName + kFileNameSuffix)).string();
}

std::string ScreenshotShare::ShareMessage() { return std::string(kShareText) + AppLinks::current().productsUrl; }

void ScreenshotShare::ScreenShot() { StartSequence(CaptureOnly(), "ScreenShot"); }

void ScreenshotShare::InstantCaptureAndShare() { StartSequence(CaptureAndShare(), "InstantCaptureAndShare"); }

void ScreenshotShare::CustomEventShare() {
    // Sent before the sequence starts, so it goes out even if Sharing then stops without a picture
    // or a file.
    if (sceneName == kEventScene) mm_events::Send(mm_events::kShareButton);
    StartSequence(Sharing(), "Sharing");
}

vexa::Sequence ScreenshotShare::Capture() {
    if (renderCamera) renderCamera->SetActive(true);
    // The camera has only just been switched on; copying without this wait could take what its
    // texture held before.
    co_await vexa::Wait(kCameraDrawWait);
    CopyCameraRender();
    if (renderCamera) renderCamera->SetActive(false);
}

vexa::Sequence ScreenshotShare::CaptureOnly() {
    // With the wait inside Capture, the copy happens about 0.4 s after the call.
    co_await vexa::Wait(kCaptureOnlyDelay);
    co_await Capture();
}

vexa::Sequence ScreenshotShare::CaptureAndShare() {
    // Must finish first, or the share would read the previous picture. The share itself runs as a
    // separate sequence that is not awaited here.
    co_await Capture();
    CustomEventShare();
}

void ScreenshotShare::CopyCameraRender() {
    if (!cameraRender || !screenShotRender) {
        vexa::Log::Error("ScreenshotShare: no render texture to capture into");
        return;
    }
    const vexa::Texture& frame = *cameraRender->texture();
    // When Store does not take the frame as it is, the frame is resized to the target's dimensions
    // and stored again.
    if (screenShotRender->Store(frame)) return;
    screenShotRender->Store(*ScaledTo(frame, screenShotRender->width(), screenShotRender->height()));
}

bool ScreenshotShare::WriteSharedFile(const vexa::Texture& picture, const std::string& path) const {
    std::vector<uint8_t> png = vexa::EncodePng(picture);
    if (png.empty()) return false;
    // Written beside the old picture and moved over it, so a reader never sees half a file.
    const vexa::AtomicWriteResult written = vexa::WriteFileAtomically(path, png, {.suffix = ".part"});
    // A failure at this stage concerns the temporary file, so the log names that one; later
    // failures name the final path and the cause.
    if (written.failure == vexa::AtomicWriteResult::Failure::Write) {
        vexa::Log::Error("ScreenshotShare: cannot write " + written.temporary);
        return false;
    }
    if (!written) {
        vexa::Log::Error("ScreenshotShare: cannot replace " + path + ": " + written.error);
        return false;
    }
    return true;
}

vexa::Sequence ScreenshotShare::Sharing() {
    if (!screenShotRender) {
        vexa::Log::Error("ScreenshotShare: nothing captured to share");
        co_return;
    }
    createdTexture = screenShotRender->ReadPixels();
    const std::string path = SharedFilePath();
    const bool written = WriteSharedFile(*createdTexture, path);
    // Released before the result is checked, so the pixels are not kept after a failed write
    // either.
    createdTexture.reset();
    // An earlier picture may still be at this path; stopping here keeps it from being shared as
    // the new one.
    if (!written) co_return;

    // File, subject and text are handed over first, since Share opens the sheet with them.
    vexa::ShareSheet::AddFile(path);
    vexa::ShareSheet::SetSubject(sceneName);
    vexa::ShareSheet::SetText(ShareMessage());
    vexa::ShareSheet::Share();  // whether the child shares or cancels is not ours to know
    vexa::Log::Message("ya se compartio segun");
    co_await vexa::NextFrame();
}

void ScreenshotShare::DumpState(nlohmann::json& out) const {
    out["sceneName"] = sceneName;
    out["file"] = SharedFilePath();
    // The size of the capture texture, reported as soon as that texture exists, even before a
    // first capture.
    if (screenShotRender) out["captured"] = {screenShotRender->width(), screenShotRender->height()};
}

}  // namespace pombo
