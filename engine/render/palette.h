#pragma once
// The one palette every screen draws from, so the whole app looks like one app: warm cream
// background, sky blue and sunshine yellow, a coral accent, and eight bright colours for game pieces.
#include <array>

#include "engine/render/texture.h"

namespace vexa::palette {

inline constexpr Rgba8 kBackground = Rgba8::FromHex(0xFFF6E5FF);
inline constexpr Rgba8 kPrimary = Rgba8::FromHex(0x3FA9F5FF);
inline constexpr Rgba8 kSecondary = Rgba8::FromHex(0xFFC93CFF);
inline constexpr Rgba8 kAccent = Rgba8::FromHex(0xFF6F91FF);
inline constexpr Rgba8 kTextDark = Rgba8::FromHex(0x2D2A4AFF);
inline constexpr Rgba8 kTextLight = Rgba8::FromHex(0xFFFFFFFF);
inline constexpr Rgba8 kSuccess = Rgba8::FromHex(0x4CC764FF);
inline constexpr Rgba8 kWarning = Rgba8::FromHex(0xFFA53BFF);
inline constexpr Rgba8 kDanger = Rgba8::FromHex(0xF0524FFF);

inline constexpr Rgba8 kWhite = Rgba8::FromHex(0xFFFFFFFF);
inline constexpr Rgba8 kBlack = Rgba8::FromHex(0x000000FF);
inline constexpr Rgba8 kTransparent = Rgba8::FromHex(0x00000000);

// Game pieces: red, orange, yellow, green, cyan, blue, purple, pink.
inline constexpr std::array<Rgba8, 8> kGameColors = {
    Rgba8::FromHex(0xFF4B4BFF), Rgba8::FromHex(0xFF9F1CFF), Rgba8::FromHex(0xFFE03AFF),
    Rgba8::FromHex(0x5CD65CFF), Rgba8::FromHex(0x3FD0E0FF), Rgba8::FromHex(0x3D7CF5FF),
    Rgba8::FromHex(0x9B5DE5FF), Rgba8::FromHex(0xFF70C9FF),
};

// The text colour that reads on `fill`: dark on light fills (yellow, cyan, cream), white on the rest.
constexpr Rgba8 TextOn(Rgba8 fill) {
    // Perceived brightness with the usual weights (out of 255 000).
    const int brightness = 299 * fill.r + 587 * fill.g + 114 * fill.b;
    return brightness > 160000 ? kTextDark : kTextLight;
}

}  // namespace vexa::palette
