#pragma once
// The finished hand as a picture: a full-screen capture saved to the photo gallery (album
// "Pombolino", "VIRA{0}.png", the gallery choosing the number) or written to the temporary cache
// folder as "VIRA{0}.png" and handed to the share sheet; and the storage permission request.
// Each capture waits half a second and the end of the frame, so the screen is fully drawn.
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace pombo::nails {

class ShareEmoji : public vexa::Component {
public:
    static constexpr const char* kAlbum = "Pombolino";
    static constexpr const char* kFileName = "VIRA{0}.png";
    static constexpr const char* kShareSubject = "VIRACreation";
    static constexpr float kCaptureDelay = 0.5f;

    void Awake() override;

    // Asks for the storage permissions that are not granted yet.
    void RequestAccess();
    // Starts the capture-and-save sequence.
    void OnTakePhoto();
    // Starts the capture-and-share sequence.
    void OnShare();

    vexa::Sequence CaptureAndSave();
    vexa::Sequence CaptureAndShare();

    // The whole screen as drawn now, opaque; null (logged) when nothing draws it.
    static vexa::TexturePtr CaptureScreen();
    // PNG into `path`, replacing what was there only once the new file is whole.
    static bool WritePicture(const vexa::Texture& picture, const std::string& path);
    // The temporary cache folder + "VIRA{0}.png".
    static std::string SharedFilePath();
};

}  // namespace pombo::nails
