/*
 * Converts colours to six hex digits and back without keeping any state. A byte n is read back as
 * n / 255, which ToByteForm turns into n again, so text survives a round trip; alpha does not, and
 * returns as 1.
 */
#include "rezazavezaz/store/marker_color_text.h"

#include <array>

#include "engine/math/math.h"

namespace pombo {

namespace {

uint8_t ChannelToByte(float v) {
    // NaN would survive the clamp; it has no meaningful byte, so it reads as 0.
    if (!(v == v)) return 0;
    // 0.5 gives 127.5 and rounds to 128; 1.2 is clamped first and gives 255.
    return static_cast<uint8_t>(vexa::Mathf::RoundToInt(vexa::Mathf::Clamp01(v) * 255.f));
}

// -1 marks a character that is no hex digit.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

vexa::Rgba8 MarkerColorText::ToByteForm(vexa::Color color) {
    return {ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b), ChannelToByte(color.a)};
}

std::string MarkerColorText::FromBytes(vexa::Rgba8 color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(6, '0');
    const std::array<uint8_t, 3> channels{color.r, color.g, color.b};
    for (size_t i = 0; i < channels.size(); ++i) {
        // High half first: 200 is 12 * 16 + 8, written "C8".
        out[2 * i] = kDigits[channels[i] >> 4];
        out[2 * i + 1] = kDigits[channels[i] & 0xF];
    }
    return out;
}

std::optional<vexa::Color> MarkerColorText::Parse(const std::string& text) {
    if (text.size() != 6) return std::nullopt;
    std::array<float, 3> channels{};
    for (size_t i = 0; i < channels.size(); ++i) {
        int high = HexDigitValue(text[2 * i]);
        int low = HexDigitValue(text[2 * i + 1]);
        // One bad digit rejects the whole text, so no partly read colour gets out.
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.f;
    }
    return vexa::Color(channels[0], channels[1], channels[2], 1.f);
}

}  // namespace pombo
