#include "engine/math/color.h"

#include <cstdio>

namespace vexa {

std::string Color::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buf;
}

}  // namespace vexa
