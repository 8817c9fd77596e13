#pragma once
// Composite pictures drawn in code: anti-aliased shapes laid over each other in pixel coordinates with
// y up (0 at the bottom row), then handed out as one texture. Every shape blends by the same rule,
// straight-alpha "over" rounded to nearest; fully transparent pixels take the shape's colour first so
// that linear filtering does not darken the rim.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace vexa {

// One shape of a picture as data, so that a picture can be a table of shapes.
struct PaintStep {
    enum class Kind { RoundedRect, RoundedFrame, CutRoundedRect, Ellipse, Polygon };
    Kind kind = Kind::RoundedRect;
    Vec2 min{}, max{};           // the box; for an ellipse its centre and radii
    float radius = 0;            // corner radius
    float amount = 0;            // a frame's thickness, or the opacity a cut keeps (0..1)
    Rgba8 color{};
    std::vector<Vec2> points{};  // a polygon's corners

    static PaintStep Rect(float x0, float y0, float x1, float y1, float radius, Rgba8 color);
    static PaintStep Frame(float x0, float y0, float x1, float y1, float radius, float thickness, Rgba8 color);
    static PaintStep Cut(float x0, float y0, float x1, float y1, float radius, float keepAlpha);
    static PaintStep Disc(float cx, float cy, float radius, Rgba8 color);
    static PaintStep Ellipse(float cx, float cy, float rx, float ry, Rgba8 color);
    static PaintStep Polygon(std::vector<Vec2> corners, Rgba8 color);
};

class ShapePainter {
public:
    // Sides are clamped to 1..Texture::kMaxSide.
    ShapePainter(int width, int height);

    void Disc(Vec2 centre, float radius, Rgba8 color);
    void Ellipse(Vec2 centre, Vec2 radii, Rgba8 color);
    // Corners in either order; the radius is clamped to half the shorter side.
    void RoundedRect(Vec2 min, Vec2 max, float radius, Rgba8 color);
    // A band of `thickness` pixels along a rounded rectangle's inside edge.
    void RoundedFrame(Vec2 min, Vec2 max, float radius, float thickness, Rgba8 color);
    // A rounded window: what lies under it keeps only `keepAlpha` (0..1) of its opacity.
    void CutRoundedRect(Vec2 min, Vec2 max, float radius, float keepAlpha);
    // Convex or concave, corners in either winding.
    void Polygon(const std::vector<Vec2>& corners, Rgba8 color);
    void Paint(const PaintStep& step);
    void Paint(std::span<const PaintStep> steps);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at (x, y) counted from the bottom-left corner.
    Rgba8 PixelAt(int x, int y) const;
    TexturePtr Finish(std::string name) const;

    // The blending rule: `color` at `coverage` (0..1) over `under`.
    static Rgba8 Over(Rgba8 under, Rgba8 color, float coverage);

private:
    // Covers each pixel of the box (plus a pixel of edge) by the shape's signed distance (negative inside).
    void Cover(Vec2 min, Vec2 max, const std::function<float(Vec2)>& distance, Rgba8 color);
    Rgba8& At(int x, int y);

    int width_;
    int height_;
    std::vector<Rgba8> pixels_;  // row 0 on top, as textures keep them
};

// A colour made darker (factor < 1, towards black) or lighter (factor > 1, towards white).
Rgba8 Shade(Rgba8 c, float factor);

}  // namespace vexa
