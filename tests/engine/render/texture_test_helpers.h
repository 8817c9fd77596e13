/*
 * Lets failed checks print colours as hex and compares colours within a tolerance, or counts the
 * pixels that are not fully transparent.
 */
#pragma once
// Pixel comparisons shared by the render tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "engine/render/painter.h"
#include "engine/render/texture.h"

namespace vexa {

inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) { return out << ToHex(c); }

// The tolerance applies to each channel, alpha included, and its limit still passes: with 3, 125
// matches 128 but 124 does not. Widening to int keeps the difference signed.
inline ::testing::AssertionResult ColorNear(Rgba8 actual, Rgba8 expected, int tolerance) {
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << ToHex(actual) << " is not within " << tolerance << " of " << ToHex(expected);
    return ::testing::AssertionSuccess();
}

// Number of pixels with any coverage.
inline int InkCount(const Texture& t) {
    int n = 0;
    for (const Rgba8& p : t.pixels()) n += p.a > 0;
    return n;
}

}  // namespace vexa
