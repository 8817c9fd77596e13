#pragma once
// The text form the marker box keeps a colour in: six upper-case hex digits RRGGBB, no "#", no alpha.
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace pombo {

struct MarkerColorText {
    // Each channel clamped to [0, 1], times 255, rounded to the nearest byte with halves to even.
    static vexa::Rgba8 ToByteForm(vexa::Color color);
    // "RRGGBB" of a byte-form colour.
    static std::string FromBytes(vexa::Rgba8 color);
    // Byte form and text in one step.
    static std::string FromColor(vexa::Color color) { return FromBytes(ToByteForm(color)); }
    // The colour of a six-hex-digit text (either case), alpha 1; empty for anything else.
    static std::optional<vexa::Color> Parse(const std::string& text);
};

}  // namespace pombo
