/*
 * Writes a pixel as text, two lowercase hex digits per channel.
 */
#include "engine/math/rgba8.h"

#include <cstdio>

namespace vexa {

std::string ToHex(Rgba8 c) {
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

}  // namespace vexa
