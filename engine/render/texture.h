#pragma once
// CPU-side pictures: RGBA8 pixels with row 0 at the top, a name for scene dumps and a version that
// renderers compare against to know when to upload again. Textures are shared through TexturePtr.
// A texture may show a GPU picture instead; its pixels are then fetched on the first CPU read.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/rgba8.h"
#include "engine/render/gpu_picture.h"

namespace vexa {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
public:
    // Bigger requests are clamped (and logged): a side this long is already 1 GiB of pixels.
    static constexpr int kMaxSide = 16384;

    Texture() = default;
    Texture(int width, int height, Rgba8 fill = {});
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;
    // Copies go through Clone() so that sharing stays explicit.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static TexturePtr Make(int width, int height, Rgba8 fill = {}, std::string name = {});
    // Takes ownership of width*height pixels (row 0 on top); nullptr when the count does not match.
    static TexturePtr FromPixels(int width, int height, std::vector<Rgba8> pixels, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Changes with every change of size or pixels; starts at 1 so "never uploaded" (0) always differs.
    uint64_t version() const { return version_; }

    // Outside the picture: transparent black.
    Rgba8 GetPixel(int x, int y) const;
    // Outside the picture: ignored.
    void SetPixel(int x, int y, Rgba8 c);
    void Fill(Rgba8 c);
    // New size, every pixel set to `fill`.
    void Create(int width, int height, Rgba8 fill = {});
    // New size keeping the overlapping top-left part; new area transparent.
    void Resize(int width, int height);
    TexturePtr Clone() const;

    // Alpha (0..1) of the pixel under a normalised point, v = 0 at the bottom edge as in sprite uv.
    // Points outside [0, 1] hit nothing.
    float AlphaAt(float u, float v) const;

    std::span<const Rgba8> pixels() const {
        Fetch();
        return pixels_;
    }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels().data()); }
    size_t byteSize() const { return pixels_.size() * sizeof(Rgba8); }

    // Bulk edits: `edit` gets every pixel (row-major, top row first); the version moves once.
    template <class F>
    void Edit(F&& edit) {
        Fetch();
        gpu_.reset();
        edit(std::span<Rgba8>(pixels_));
        Touch();
    }

    // The pixels now live in `picture` (of this size); the version moves, the CPU copy is fetched
    // from the picture once, when first read. CPU edits and new sizes let the picture go.
    void ShowGpuPicture(std::shared_ptr<const GpuPicture> picture);
    // The picture the texture shows (the CPU pixels may lag behind it); none when the CPU holds it.
    const std::shared_ptr<const GpuPicture>& gpuPicture() const { return gpu_; }

private:
    static int ClampSide(int side);
    void Touch() { ++version_; }
    void Fetch() const {
        if (gpuAhead_) FetchFromGpu();
    }
    void FetchFromGpu() const;

    int width_ = 0;
    int height_ = 0;
    // Filled from the GPU picture on first read, hence mutable.
    mutable std::vector<Rgba8> pixels_;
    std::string name_;
    uint64_t version_ = 1;
    std::shared_ptr<const GpuPicture> gpu_;
    mutable bool gpuAhead_ = false;
};

}  // namespace vexa
