/*
 * Asks for the storage permissions and turns a full-screen capture into a gallery picture or a
 * file for the share sheet. Its three actions can be called by message name, and the two picture
 * actions run as sequences spread over later frames. Both wait, capture an opaque copy of the
 * finished frame and then go their own way. A step that fails ends the sequence early, so nothing
 * after it sees a missing picture.
 */
#include "nails/share/share_emoji.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/device/permissions.h"
#include "engine/device/photo_gallery.h"
#include "engine/device/share_sheet.h"
#include "engine/render/image_codec.h"
#include "engine/render/screen_capture.h"

namespace pombo::nails {

namespace fs = std::filesystem;

// The strings are what senders use, so renaming one cuts off its callers even though the code
// still compiles.
void ShareEmoji::Awake() {
    BindMessage("RequestAccess", [this] { RequestAccess(); });
    BindMessage("OnTakePhoto", [this] { OnTakePhoto(); });
    BindMessage("OnShare", [this] { OnShare(); });
}

void ShareEmoji::RequestAccess() {
    // Asks just for what isn't granted yet and doesn't wait for the answer.
    for (const char* permission : {vexa::Permission::kExternalStorageRead, vexa::Permission::kExternalStorageWrite})
        if (!vexa::Permission::HasUserAuthorizedPermission(permission)) vexa::Permission::RequestUserPermission(permission);
}

// Returns at once; the capture happens later, inside the sequence.
void ShareEmoji::OnTakePhoto() { StartSequence(CaptureAndSave(), "CaptureAndSave"); }

void ShareEmoji::OnShare() { StartSequence(CaptureAndShare(), "CaptureAndShare"); }

vexa::TexturePtr ShareEmoji::CaptureScreen() {
    const vexa::TexturePtr screen = vexa::ScreenCapture::CaptureScreenshotAsTexture();
    if (!screen) return nullptr;
    // A copy of its own: the screen's picture may be kept and shown again by the renderer.
    std::vector<vexa::Rgba8> pixels(screen->pixels().begin(), screen->pixels().end());
    // The screen's alpha may hold leftovers from blending, which would make parts of the saved PNG
    // see-through.
    for (vexa::Rgba8& p : pixels) p.a = 255;
    return vexa::Texture::FromPixels(screen->width(), screen->height(), std::move(pixels), "VIRA-capture");
}

vexa::Sequence ShareEmoji::CaptureAndSave() {
    co_await vexa::Wait(kCaptureDelay);
    // Comes after the delay, so that the capture takes a completely drawn frame.
    co_await vexa::EndOfFrame();
    vexa::TexturePtr picture = CaptureScreen();
    if (!picture) co_return;
    const vexa::GallerySaveResult result = vexa::PhotoGallery::SaveImage(*picture, kAlbum, kFileName);
    vexa::Log::Message(std::string("Permission result: ") + vexa::GalleryPermissionName(result.permission));
    picture.reset();
}

vexa::Sequence ShareEmoji::CaptureAndShare() {
    co_await vexa::Wait(kCaptureDelay);
    co_await vexa::EndOfFrame();
    vexa::TexturePtr picture = CaptureScreen();
    if (!picture) co_return;
    const std::string path = SharedFilePath();
    const bool written = WritePicture(*picture, path);
    picture.reset();
    // Without this the sheet could open with no file, or with the picture from an earlier share.
    if (!written) co_return;
    vexa::ShareSheet::AddFile(path);
    vexa::ShareSheet::SetSubject(kShareSubject);
    vexa::ShareSheet::Share();
}

// The name is the same each time, so a new share replaces the previous file instead of piling up
// copies.
std::string ShareEmoji::SharedFilePath() {
    return (fs::path(vexa::Application::temporaryCachePath()) / kFileName).string();
}

bool ShareEmoji::WritePicture(const vexa::Texture& picture, const std::string& path) {
    const std::vector<uint8_t> png = vexa::EncodePng(picture);
    if (png.empty()) return false;
    // Written beside the old picture and moved over it, so the sheet never gets half a file.
    const vexa::AtomicWriteResult written = vexa::WriteFileAtomically(path, png, {.suffix = ".part"});
    // Handled first because it concerns the temporary file; the failures left for the next check
    // are reported against the final path.
    if (written.failure == vexa::AtomicWriteResult::Failure::Write) {
        vexa::Log::Error("ShareEmoji: cannot write " + written.temporary);
        return false;
    }
    if (!written) {
        vexa::Log::Error("ShareEmoji: cannot replace " + path + ": " + written.error);
        return false;
    }
    return true;
}

}  // namespace pombo::nails
