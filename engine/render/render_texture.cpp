/*
 * Manages a texture that cameras fill, changing its size and pixels in place so that holders of
 * the pointer see the new picture.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vexa {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : texture_(Texture::Make(ClampSide(width, "width"), ClampSide(height, "height"), {},
                             name.empty() ? "RenderTexture" : std::move(name))) {}

// Keeps a bad size from failing: 0 becomes 1 and 9000 becomes 8192, each with a warning.
int RenderTexture::ClampSide(int side, const char* which) {
    const int clamped = std::clamp(side, 1, kMaxSide);
    if (clamped != side)
        Log::Warning("RenderTexture: " + std::string(which) + " " + std::to_string(side) + " kept at " +
                     std::to_string(clamped));
    return clamped;
}

void RenderTexture::Resize(int width, int height) {
    texture_->Create(ClampSide(width, "width"), ClampSide(height, "height"));
}

bool RenderTexture::Store(const Texture& frame) {
    // The copy below writes as many pixels as the source has, so a larger frame would run past the
    // end.
    if (frame.width() != width() || frame.height() != height()) return false;
    const auto source = frame.pixels();
    texture_->Edit([&](std::span<Rgba8> pixels) { std::copy(source.begin(), source.end(), pixels.begin()); });
    return true;
}

}  // namespace vexa
