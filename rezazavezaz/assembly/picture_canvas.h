#pragma once
// A small anti-aliased painter for the workshop's composite pictures (bottles, tweezers, the marker):
// shapes are laid over each other in pixel coordinates with y up, then handed out as one texture.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace pombo {

class PictureCanvas {
public:
    PictureCanvas(int width, int height);

    void RoundedRect(float x0, float y0, float x1, float y1, float radius, vexa::Rgba8 color);
    // Makes a rounded window: what lies under it keeps only `keepAlpha` (0..1) of its opacity.
    void CutRoundedRect(float x0, float y0, float x1, float y1, float radius, float keepAlpha);
    void Disc(float cx, float cy, float radius, vexa::Rgba8 color);
    void Ellipse(float cx, float cy, float rx, float ry, vexa::Rgba8 color);
    // A convex polygon, corners in either winding.
    void Polygon(const std::vector<vexa::Vec2>& corners, vexa::Rgba8 color);

    int width() const { return width_; }
    int height() const { return height_; }
    vexa::TexturePtr Finish(std::string name) const;

private:
    template <class Distance>
    void Shade(float x0, float y0, float x1, float y1, vexa::Rgba8 color, Distance distance);

    void Blend(int x, int y, vexa::Rgba8 color, float coverage);

    int width_;
    int height_;
    std::vector<vexa::Rgba8> pixels_;  // row 0 on top
};

vexa::Rgba8 Shade(vexa::Rgba8 c, float factor);  // < 1 darker, > 1 lighter (towards white)

}  // namespace pombo
