#pragma once
// The chemistry scenes' pictures, drawn in code and cached: a small layer painter (shapes with
// anti-aliased edges, composited over what is there) and the pictures made with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace pombo::chemistry {

// Paints shapes onto a texture in pixel coordinates with y pointing up (0 at the bottom row).
class ShapePainter {
public:
    ShapePainter(int width, int height);
    void Disc(vexa::Vec2 centre, float radius, vexa::Rgba8 color);
    void Ellipse(vexa::Vec2 centre, vexa::Vec2 radii, vexa::Rgba8 color);
    void RoundedRect(vexa::Vec2 min, vexa::Vec2 max, float radius, vexa::Rgba8 color);
    // A convex or concave polygon, counter-clockwise or not.
    void Polygon(const std::vector<vexa::Vec2>& points, vexa::Rgba8 color);
    // A ring of `thickness` pixels along a rounded rectangle's inside edge.
    void RoundedFrame(vexa::Vec2 min, vexa::Vec2 max, float radius, float thickness, vexa::Rgba8 color);
    vexa::TexturePtr Finish(std::string name);

private:
    // Covers each pixel by the shape's signed distance (negative inside).
    void Cover(vexa::Vec2 min, vexa::Vec2 max, const std::function<float(vexa::Vec2)>& distance, vexa::Rgba8 color);
    void Blend(int x, int y, vexa::Rgba8 color, float coverage);
    vexa::TexturePtr texture_;
};

// The same picture for the same key, drawn once.
vexa::TexturePtr CachedPicture(const std::string& key, const std::function<vexa::TexturePtr()>& draw);
vexa::SpritePtr SpriteOf(const vexa::TexturePtr& texture, float pixelsPerUnit = 100.f);

// Hub pictures.
vexa::TexturePtr VolcanoPicture(int size);
vexa::TexturePtr SlimePicture(int size);
vexa::TexturePtr LavaLampPicture(int size);

}  // namespace pombo::chemistry
