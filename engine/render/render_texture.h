#pragma once
// A picture that cameras draw into instead of the screen. Its pixels live in an ordinary texture, so
// sprites, materials and screen images can show what a camera sees; the renderer refreshes it (and
// so the texture's version) after each frame the camera draws, on the GPU where it can, and CPU
// readers fetch that frame when they first ask.
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace vexa {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture {
public:
    // Sides are kept within 1..kMaxSide (logged when a request is outside).
    static constexpr int kMaxSide = 8192;

    RenderTexture(int width, int height, std::string name = {});
    static RenderTexturePtr Make(int width, int height, std::string name = {}) {
        return std::make_shared<RenderTexture>(width, height, std::move(name));
    }

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::string& name() const { return texture_->name(); }
    // New size; the picture starts transparent again.
    void Resize(int width, int height);

    // The live pixels (shared: what is drawn next frame shows through it).
    const TexturePtr& texture() const { return texture_; }
    // A copy of the pixels as they are now.
    TexturePtr ReadPixels() const { return texture_->Clone(); }
    // Takes a frame of the same size (the renderer's read-back); false if the size differs.
    bool Store(const Texture& frame);

private:
    static int ClampSide(int side, const char* which);
    TexturePtr texture_;
};

}  // namespace vexa
