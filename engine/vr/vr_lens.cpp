/*
 * Turns a screen rectangle into a grid of triangles that shows an eye's picture with barrel
 * distortion and dark edges. AppendMesh takes each grid point from screen pixels to lens units,
 * asks SourceOf which picture point belongs there, and stores that as the texture point, with
 * Vignette and an edge fade in the vertex colour. Between grid points the painter interpolates, so
 * gridCells sets how closely the curve is followed.
 */
#include "engine/vr/vr_lens.h"

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {

// Texture units over which the picture's own edge fades out.
constexpr float kEdgeFade = 0.03f;

float SmoothStep(float edge0, float edge1, float x) {
    // Edges that meet or are reversed give a hard step, which also avoids dividing by zero.
    if (edge1 <= edge0) return x < edge0 ? 0.f : 1.f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

}  // namespace

VrLens::VrLens(const VrLensSettings& settings) : settings_(settings) {
    // At least one cell, as AppendMesh divides by this count; at most 256, which caps a mesh at
    // 393216 vertices.
    settings_.gridCells = std::clamp(settings_.gridCells, 1, 256);
    const float d = Distortion(1.f);
    // With the default terms Distortion(1) is 1.46 and the scale about 0.685, so radius 0.5 shows
    // the picture at 0.5 x 1.07 x 0.685, about 0.37. A distortion near or below zero falls back to
    // no scaling.
    fit_ = d > 1e-4f ? 1.f / d : 1.f;
}

float VrLens::Distortion(float radius) const {
    const float r2 = radius * radius;
    return 1.f + settings_.k1 * r2 + settings_.k2 * r2 * r2;
}

Vec2 VrLens::SourceOf(Vec2 lensPoint) const { return lensPoint * (Distortion(glm::length(lensPoint)) * fit_); }

float VrLens::Vignette(Vec2 lensPoint) const {
    return 1.f - SmoothStep(settings_.vignetteInner, settings_.vignetteOuter, glm::length(lensPoint));
}

void VrLens::AppendMesh(const ClipRect& rect, std::vector<PaintVertex>& out) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    const int n = settings_.gridCells;
    const float halfH = rect.height * 0.5f;
    const Vec2 centre(rect.x + rect.width * 0.5f, rect.y + halfH);
    // One row of grid points at a time: position, texture point and shade.
    auto point = [&](int i, int j) {
        const Vec2 screen(rect.x + rect.width * static_cast<float>(i) / n, rect.y + rect.height * static_cast<float>(j) / n);
        // Both axes are divided by the half height, which keeps the lens round in a rectangle that
        // is not square; y is flipped to point up.
        const Vec2 lens((screen.x - centre.x) / halfH, (centre.y - screen.y) / halfH);
        const Vec2 source = SourceOf(lens);
        Vec2 uv(0.5f + source.x * halfH / rect.width, 0.5f + source.y * 0.5f);
        // Black beyond the picture, reached softly so no grid point on its very edge stands out.
        const float edge = std::min({uv.x, 1.f - uv.x, uv.y, 1.f - uv.y});
        // The fade uses the texture point before it is clamped: outside the picture the distance
        // is negative and gives black, and 0.015 inside gives half brightness.
        const float edgeFade = std::clamp(edge / kEdgeFade, 0.f, 1.f);
        uv = glm::clamp(uv, Vec2(0.f), Vec2(1.f));
        const auto shade = static_cast<uint8_t>(std::lround(255.f * Vignette(lens) * edgeFade));
        PaintVertex v;
        v.position = {screen.x, screen.y};
        v.uv = {uv.x, uv.y};
        v.color = {shade, shade, shade, 255};
        return v;
    };
    std::vector<PaintVertex> grid;
    grid.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) grid.push_back(point(i, j));
    // Neighbouring cells share computed points but not output vertices: 32 cells a side make 1089
    // points and 6144 vertices.
    out.reserve(out.size() + static_cast<size_t>(n * n * 6));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const PaintVertex& a = grid[j * (n + 1) + i];
            const PaintVertex& b = grid[j * (n + 1) + i + 1];
            const PaintVertex& c = grid[(j + 1) * (n + 1) + i + 1];
            const PaintVertex& d = grid[(j + 1) * (n + 1) + i];
            out.insert(out.end(), {a, b, c, a, c, d});
        }
}

}  // namespace vexa
