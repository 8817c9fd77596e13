#pragma once
// PNG and JPEG to and from textures. Pictures come from the network and from users, so decoding is
// bounded (side and total pixel bytes, checked from the header before anything is allocated) and a
// broken file yields nullptr with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace vexa {

struct DecodeLimits {
    int maxSide = 8192;
    // 64 MiB of RGBA: a 12 megapixel phone photo fits, a decompression bomb does not.
    size_t maxPixelBytes = size_t{64} << 20;
};

// Files bigger than this are not read at all.
constexpr size_t kMaxImageFileBytes = size_t{64} << 20;
// zlib level 0..9: 6 is zlib's own default; 9 also searches every row filter for the smallest file.
constexpr int kDefaultPngCompression = 6;

// Empty when the texture is empty or encoding fails (logged).
std::vector<uint8_t> EncodePng(const Texture& texture, int compressionLevel = kDefaultPngCompression);
// The same as 8-bit RGB: alpha is dropped.
std::vector<uint8_t> EncodePngRgb(const Texture& texture, int compressionLevel = kDefaultPngCompression);
// Alpha is dropped; quality 1..100 (clamped).
std::vector<uint8_t> EncodeJpeg(const Texture& texture, int quality = 90);

// PNG or JPEG, told apart by their signatures. On failure: nullptr, `error` (if given) says why and
// the reason is logged as an error.
TexturePtr DecodeImage(const uint8_t* data, size_t size, std::string* error = nullptr,
                       const DecodeLimits& limits = {});
// The texture is named after the file name.
TexturePtr LoadImageFile(const std::string& path, std::string* error = nullptr,
                         const DecodeLimits& limits = {});
bool SavePng(const Texture& texture, const std::string& path, int compressionLevel = kDefaultPngCompression);

}  // namespace vexa
