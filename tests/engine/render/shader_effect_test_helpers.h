#pragma once
// Drawing a material's shader effect straight onto a GL painter, and comparing the result with the
// picture the CPU look makes, for the effect tests.
#include <algorithm>
#include <array>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/render/shader_effect.h"
#include "tests/engine/render/texture_test_helpers.h"

namespace vexa::testing {

// The material's effect over the whole of a width x height GL painter cleared to opaque black
// (uv 0..1 across it, v = 0 at the bottom); nullptr when there is no GL painter or no effect.
inline TexturePtr DrawEffect(const Material& material, int width, int height, Rgba8 vertexColor = Painter::kNoTint) {
    auto painter = Painter::CreateHeadless(width, height);
    const PaintEffectPtr effect = ShaderEffects::Bind(material);
    if (!painter || !effect) return nullptr;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const PaintVertex tl{{0, 0}, vertexColor, {0, 1}}, tr{{w, 0}, vertexColor, {1, 1}};
    const PaintVertex br{{w, h}, vertexColor, {1, 0}}, bl{{0, h}, vertexColor, {0, 0}};
    const std::array<PaintVertex, 6> quad = {tl, tr, br, tl, br, bl};
    painter->BeginFrame({0, 0, 0, 255});
    painter->DrawTriangles(quad, effect->texture, effect);
    return painter->ReadBack();
}

// A picture as it shows over opaque black (what a painter cleared to black reads back).
inline TexturePtr OverBlack(const Texture& picture) {
    TexturePtr out = Texture::Make(picture.width(), picture.height(), {0, 0, 0, 255}, "over black");
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba8 p = picture.GetPixel(x, y);
            const auto scaled = [&](uint8_t c) { return static_cast<uint8_t>((c * p.a + 127) / 255); };
            out->SetPixel(x, y, {scaled(p.r), scaled(p.g), scaled(p.b), 255});
        }
    return out;
}

// Pixels of `actual` that match neither the same pixel of `expected` nor one of its neighbours.
inline int PixelsOff(const Texture& actual, const Texture& expected, int tolerance) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) return actual.width() * actual.height();
    int off = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = ColorNear(actual.GetPixel(x, y),
                                     expected.GetPixel(std::clamp(x + dx, 0, expected.width() - 1),
                                                       std::clamp(y + dy, 0, expected.height() - 1)),
                                     tolerance);
            off += near ? 0 : 1;
        }
    return off;
}

}  // namespace vexa::testing
