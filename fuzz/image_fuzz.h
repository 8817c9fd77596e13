#pragma once
// Shared by the picture decoder targets: decode within the app's bounds and check what comes back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"

inline int FuzzDecode(const uint8_t* data, size_t size) {
    static bool quiet = (vexa::Log::ToStderr(false), true);
    (void)quiet;
    vexa::Log::Clear();
    vexa::DecodeLimits limits;
    limits.maxPixelBytes = size_t{16} << 20;  // the menu's bound
    std::string error;
    vexa::TexturePtr texture = vexa::DecodeImage(data, size, &error, limits);
    if (!texture) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (texture->empty() || texture->byteSize() > limits.maxPixelBytes ||
        texture->byteSize() != static_cast<size_t>(texture->width()) * texture->height() * 4)
        std::abort();
    volatile uint8_t sink = 0;
    for (size_t i = 0; i < texture->byteSize(); i += 4096) sink ^= texture->bytes()[i];
    return 0;
}
