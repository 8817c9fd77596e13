#pragma once
// A GPU picture in a GL context: a colour texture with its own framebuffer, which painters copy a
// finished frame into and painters of the same context sample directly. When the context goes, the
// picture is first read into the texture that shows it, so nothing drawn is lost.
#include <memory>

#include "engine/render/gl/gl_context.h"
#include "engine/render/gpu_picture.h"
#include "engine/render/texture.h"

namespace vexa {

class GlPicture : public GpuPicture, private GlContext::Resource {
public:
    // nullptr (logged) when the framebuffer cannot be made. `shownBy`: the texture it is shown in.
    static std::shared_ptr<GlPicture> Make(GlContext& context, int width, int height, const TexturePtr& shownBy);
    ~GlPicture() override;
    GlPicture(const GlPicture&) = delete;
    GlPicture& operator=(const GlPicture&) = delete;

    // None once the context is gone.
    GlContext* context() const { return context_; }
    int width() const { return width_; }
    int height() const { return height_; }
    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }

    bool ReadInto(std::span<Rgba8> pixels) const override;

private:
    GlPicture(GlContext& context, int width, int height, const TexturePtr& shownBy);
    void ContextLost() override;
    void Release();

    GlContext* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::weak_ptr<Texture> shownBy_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace vexa
