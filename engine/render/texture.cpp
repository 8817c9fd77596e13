/*
 * Keeps the CPU pixels, the GPU picture and the version in step. While gpuAhead_ is set the CPU
 * pixels are stale, and readers go through Fetch first. Edits that keep old pixels fetch before
 * they drop the picture, those that overwrite everything skip the fetch, and both end in Touch so
 * that the version moves.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace vexa {

Texture::Texture(int width, int height, Rgba8 fill) { Create(width, height, fill); }

TexturePtr Texture::Make(int width, int height, Rgba8 fill, std::string name) {
    auto texture = std::make_shared<Texture>(width, height, fill);
    texture->SetName(std::move(name));
    return texture;
}

TexturePtr Texture::FromPixels(int width, int height, std::vector<Rgba8> pixels, std::string name) {
    // Sides out of range are refused here, whereas Create clamps them: clamping would break the
    // match with the pixel count.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(pixels);
    texture->name_ = std::move(name);
    return texture;
}

int Texture::ClampSide(int side) {
    if (side > kMaxSide) {
        Log::Error("Texture side " + std::to_string(side) + " clamped to " + std::to_string(kMaxSide));
        return kMaxSide;
    }
    return std::max(side, 0);
}

Rgba8 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    Fetch();
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Must come before the reset, because fetching reads through gpu_.
    Fetch();
    gpu_.reset();
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    Touch();
}

void Texture::Fill(Rgba8 c) {
    gpu_.reset();
    // Every pixel is overwritten, so nothing is fetched; a flag left set would make the next read
    // go through the null gpu_.
    gpuAhead_ = false;
    std::fill(pixels_.begin(), pixels_.end(), c);
    Touch();
}

void Texture::Create(int width, int height, Rgba8 fill) {
    width_ = ClampSide(width);
    height_ = ClampSide(height);
    gpu_.reset();
    gpuAhead_ = false;
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    Touch();
}

void Texture::Resize(int width, int height) {
    width = ClampSide(width);
    height = ClampSide(height);
    Fetch();
    gpu_.reset();
    std::vector<Rgba8> resized(static_cast<size_t>(width) * height);
    const int keepW = std::min(width, width_);
    const int keepH = std::min(height, height_);
    // Rows are copied one by one because the row length changes: 4x4 resized to 2x6 keeps 2 pixels
    // of each of 4 rows.
    for (int y = 0; y < keepH; ++y)
        std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_, keepW,
                    resized.begin() + static_cast<ptrdiff_t>(y) * width);
    width_ = width;
    height_ = height;
    pixels_ = std::move(resized);
    Touch();
}

TexturePtr Texture::Clone() const {
    Fetch();
    return FromPixels(width_, height_, pixels_, name_);
}

void Texture::ShowGpuPicture(std::shared_ptr<const GpuPicture> picture) {
    gpu_ = std::move(picture);
    // Null lets the picture go and leaves the CPU pixels as last held.
    gpuAhead_ = gpu_ != nullptr;
    Touch();
}

void Texture::FetchFromGpu() const {
    // Cleared before the read, so a failed read is logged once and not retried on each access.
    gpuAhead_ = false;
    // A picture that cannot be read leaves the last pixels fetched rather than garbage.
    if (!gpu_->ReadInto(pixels_)) Log::Error("Texture '" + name_ + "': the GPU picture cannot be read");
}

float Texture::AlphaAt(float u, float v) const {
    // Written as a negated range test so that NaN is rejected too.
    if (empty() || !(u >= 0.f && u <= 1.f && v >= 0.f && v <= 1.f)) return 0.f;
    // A coordinate of exactly 1 would land one past the end, hence the clamp to the last column
    // and row.
    const int x = std::min(static_cast<int>(u * width_), width_ - 1);
    const int rowFromBottom = std::min(static_cast<int>(v * height_), height_ - 1);
    return GetPixel(x, height_ - 1 - rowFromBottom).a / 255.f;
}

}  // namespace vexa
