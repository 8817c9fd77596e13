#pragma once
// Toy-like meshes for the content tools, put together from simple shapes: each shape is posed,
// tinted, and given its own rectangle of the skin picture, so a painted skin has no overlapping
// islands and a stroke on one part never shows up on another.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace pombo::modelkit {

// A rectangle of the skin picture in uv (v = 0 at the bottom, as meshes use it).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// `count` rectangles in rows of equal cells, each shrunk by `padding` (in uv) on every side so that
// a brush reaching past an island's edge does not touch the next one.
std::vector<UvRect> GridAtlas(int count, float padding = 0.01f);

// Position, then rotation (Euler degrees), then scale, as a transform.
vexa::Mat4 Pose(vexa::Vec3 position, vexa::Vec3 eulerDegrees = vexa::Vec3(0.f), vexa::Vec3 scale = vexa::Vec3(1.f));

// A cone of height 1 and base diameter 1, base at y = 0, tip at y = 1; uv in 0..1.
vexa::MeshPtr Cone(int segments = 24);

// A profile of (distance from the y axis, height) points, listed from the bottom up, turned around
// the y axis: u goes around, v along the profile, so no two faces share a place of the uv square.
vexa::MeshPtr Lathe(const std::vector<vexa::Vec2>& profile, int segments = 24);

// How long the shape's u and v edges are once posed: the area-weighted mean surface length of a
// whole uv unit along u (x) and along v (y). A rectangle of the skin with these proportions shows
// a round brush stamp round on the part.
vexa::Vec2 SurfaceExtent(const vexa::Mesh& shape, const vexa::Mat4& transform);

// Rectangles of the skin for parts of these sizes (any unit, e.g. SurfaceExtent), all at one scale,
// as large as fits in the square, in the order given; each cell keeps `padding` (uv) free on every
// side. Empty when nothing fits (a size that is not positive).
std::vector<UvRect> PackAtlas(const std::vector<vexa::Vec2>& sizes, float padding = 0.004f);

class MeshBuilder {
public:
    // Adds `shape` (uv in 0..1) moved by `transform`, its uv squeezed into `rect`, its vertices
    // tinted `tint`, into sub-mesh `subMesh`.
    void Add(const vexa::Mesh& shape, const vexa::Mat4& transform, UvRect rect, vexa::Color tint = vexa::Color::White(),
             int subMesh = 0);
    bool empty() const { return vertices_.empty(); }
    // The mesh of everything added, normals as the shapes had them (moved with their shapes).
    vexa::MeshPtr Build(std::string name) const;

private:
    std::vector<vexa::Vec3> vertices_;
    std::vector<vexa::Vec3> normals_;
    std::vector<vexa::Vec2> uv_;
    std::vector<vexa::Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
};

}  // namespace pombo::modelkit
