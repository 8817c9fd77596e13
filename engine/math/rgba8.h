#pragma once
// One pixel as four bytes, straight (not premultiplied) alpha: what pictures and colours share.
#include <cstdint>
#include <string>

namespace vexa {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    // 0xRRGGBBAA, the way colours are written in the palette.
    static constexpr Rgba8 FromHex(uint32_t rrggbbaa) {
        return {static_cast<uint8_t>(rrggbbaa >> 24), static_cast<uint8_t>(rrggbbaa >> 16),
                static_cast<uint8_t>(rrggbbaa >> 8), static_cast<uint8_t>(rrggbbaa)};
    }
    constexpr Rgba8 WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Rgba8&) const = default;
};
static_assert(sizeof(Rgba8) == 4, "Rgba8 must be tightly packed: codecs read pixel buffers as bytes");

// "#rrggbbaa"
std::string ToHex(Rgba8 c);

}  // namespace vexa
