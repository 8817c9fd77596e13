/*
 * Holds a colour as plain floats and converts it to and from bytes. Arithmetic and LerpUnclamped
 * leave their results as they fall, even outside [0, 1]; clamping happens in Lerp, on the factor,
 * and in ToByte, on the channel. The byte getters and ToRgba8 all go through ToByte, and FromRgba8
 * goes back through FromBytes.
 */
#pragma once
// Colours as four floats in [0, 1].
#include <cstdint>
#include <string>

#include "engine/math/math.h"
#include "engine/math/rgba8.h"

namespace vexa {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Dividing by 255 maps 255 to exactly 1, and ToByte rounds back to the same byte, so byte
    // colours survive a round trip.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    // Alpha is multiplied like the other channels, so tinting with a half transparent colour also
    // halves the alpha.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Each channel rounded to a byte (0..255).
    uint8_t R8() const { return ToByte(r); }
    uint8_t G8() const { return ToByte(g); }
    uint8_t B8() const { return ToByte(b); }
    uint8_t A8() const { return ToByte(a); }
    // The clamp comes first because a channel of 2 would become 510 and wrap to 254 in a byte. A
    // channel of 0.5 gives 127.5, which rounds up to 128.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }

    static Color Lerp(const Color& a, const Color& b, float t) {
        t = Mathf::Clamp01(t);
        return LerpUnclamped(a, b, t);
    }
    static Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    std::string ToString() const;
    // "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" (the "#" is required); false leaves `out` alone.
    static bool TryParseHtmlString(const std::string& html, Color& out);

    Rgba8 ToRgba8() const { return {R8(), G8(), B8(), A8()}; }
    static constexpr Color FromRgba8(Rgba8 c) { return FromBytes(c.r, c.g, c.b, c.a); }
};

}  // namespace vexa
