/*
 * Makes and frees a texture with its own framebuffer in a GL context. Make fills both in and hands
 * out a shared owner; the constructor registers the picture with the context, and Release
 * unregisters it and deletes the GL objects. Release runs from the destructor or from ContextLost,
 * whichever comes first, and clearing context_ turns later calls into no-ops.
 */
#include "engine/render/gl/gl_picture.h"

#include <utility>

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace vexa {

GlPicture::GlPicture(GlContext& context, int width, int height, const TexturePtr& shownBy)
    : context_(&context), width_(width), height_(height), shownBy_(shownBy) {
    context.Track(this);
}

std::shared_ptr<GlPicture> GlPicture::Make(GlContext& context, int width, int height, const TexturePtr& shownBy) {
    if (width <= 0 || height <= 0 || !context.MakeCurrent()) return nullptr;
    // From here on a failing return drops the last owner, so the destructor deletes whatever was
    // generated.
    auto picture = std::shared_ptr<GlPicture>(new GlPicture(context, width, height, shownBy));
    glGenTextures(1, &picture->texture_);
    glBindTexture(GL_TEXTURE_2D, picture->texture_);
    // Sampled as uploaded textures are: smooth when shrunk, sharp when enlarged.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenFramebuffers(1, &picture->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, picture->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture->texture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlPicture: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
        return nullptr;
    }
    return picture;
}

GlPicture::~GlPicture() { Release(); }

void GlPicture::Release() {
    if (!context_) return;
    // Cleared first, so the destructor does nothing after ContextLost.
    GlContext* context = std::exchange(context_, nullptr);
    context->Untrack(this);
    if (!context->MakeCurrent()) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// ReadInto refuses once context_ is cleared, so the read comes before Release; a texture already
// showing another picture is left alone.
void GlPicture::ContextLost() {
    // The texture still showing this picture takes its pixels while they can be read.
    if (TexturePtr texture = shownBy_.lock(); texture && texture->gpuPicture().get() == this) texture->pixels();
    Release();
}

bool GlPicture::ReadInto(std::span<Rgba8> pixels) const {
    if (!context_ || pixels.size() != static_cast<size_t>(width_) * height_ || !context_->MakeCurrent()) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Old errors are drained so that the check after glReadPixels speaks for this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace vexa
