#pragma once
// Pictures of the screen as last drawn, at the screen painter's size (the logical screen for the
// headless app).
#include <string>

#include "engine/render/texture.h"

namespace vexa {

class ScreenCapture {
public:
    // nullptr (logged) when nothing draws the screen.
    static TexturePtr CaptureScreenshotAsTexture();
    // Writes a PNG; false (logged) when there is no picture or the file cannot be written.
    static bool CaptureScreenshot(const std::string& path);
};

}  // namespace vexa
