#pragma once
// The triangles one screen element draws, in its own local space, and the shapes images need.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

struct UiMeshVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color = Color::White();
};

class UiMesh {
public:
    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    const std::vector<UiMeshVertex>& vertices() const { return vertices_; }  // three per triangle

    void AddTriangle(const UiMeshVertex& a, const UiMeshVertex& b, const UiMeshVertex& c);
    // A rectangle showing the `uv` part of a texture.
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    // A convex polygon given in the unit square: each point lands at the same place of `rect` and `uv`.
    void AddUnitFan(const std::vector<Vec2>& unitPoints, const Rect& rect, const Rect& uv, Color color);

private:
    std::vector<UiMeshVertex> vertices_;
};

// Points of the part of the unit square swept from `startDegrees` through `sweepDegrees` (negative:
// clockwise) around `center`, in order around the outline, `center` first. Empty for no sweep.
std::vector<Vec2> UnitSquareSector(Vec2 center, float startDegrees, float sweepDegrees);

}  // namespace vexa
