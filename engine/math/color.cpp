/*
 * Reads colours from hex text and prints them with three decimals per channel.
 */
#include "engine/math/color.h"

#include <cctype>
#include <cstdio>

namespace vexa {

bool Color::TryParseHtmlString(const std::string& html, Color& out) {
    if (html.size() < 4 || html[0] != '#') return false;
    std::string hex = html.substr(1);
    // std::stoul throws when it finds no digits, so every character is checked before any is
    // converted.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    if (hex.size() == 3 || hex.size() == 4) {
        std::string wide;
        // Doubles each digit: "#f80" becomes "ff8800", so f reads as 255.
        for (char c : hex) wide += std::string(2, c);
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return false;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)); };
    out = FromBytes(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
    return true;
}

std::string Color::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buf;
}

}  // namespace vexa
