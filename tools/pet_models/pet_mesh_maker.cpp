/*
 * Poses a design's parts, merges them into one mesh with an atlas island for each, and paints the
 * skin that fits those islands. The list from PoseParts sets the order for what follows: sizes,
 * atlas rectangles, triangle ranges and islands are matched by index. PaintPetSkin finds its areas
 * in the finished mesh's islands, so it needs the mesh built from the same design.
 */
#include "tools/pet_models/pet_mesh_maker.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/shape_painter.h"

namespace pombo::petart {

using namespace vexa;

namespace {

// All the shapes are built on the first call and then shared between parts, so a part's own size
// and turn belong in its pose, not in the mesh. A value outside the enum yields the ball.
const MeshPtr& ShapeMesh(Shape shape) {
    static const MeshPtr ball = Primitives::Sphere(32, 20);
    static const MeshPtr bead = Primitives::Sphere(16, 10);
    static const MeshPtr pill = Primitives::Capsule(20, 5);
    // A cone with a rounded tip and a soft shoulder, standing on its base.
    static const MeshPtr cone = modelkit::Lathe({{0, 0}, {0.5f, 0}, {0.46f, 0.25f}, {0.34f, 0.6f}, {0.15f, 0.9f}, {0, 1}}, 20);
    static const MeshPtr drum = Primitives::Cylinder(20);
    switch (shape) {
        case Shape::Ball: return ball;
        case Shape::Bead: return bead;
        case Shape::Pill: return pill;
        case Shape::Cone: return cone;
        case Shape::Drum: return drum;
    }
    return ball;
}

void AddPart(std::vector<PosedPart>& out, const PartSpec& spec, const PetColours& colours) {
    const Mat4 pose = modelkit::Pose(spec.position, spec.euler, spec.size);
    const Rgba8 colour = ToneColour(colours, spec.tone);
    if (!spec.pair) {
        out.push_back({spec.name, spec.name, ShapeMesh(spec.shape), pose, colour});
        return;
    }
    // The mirror goes on the left to flip the posed part across x = 0: a part at x = 0.3 gets its
    // twin at x = -0.3. On the right it would flip the shape within its own pose and leave both in
    // one place.
    const Mat4 mirror = glm::scale(Mat4(1.f), Vec3(-1, 1, 1));
    out.push_back({std::string(spec.name) + "R", spec.name, ShapeMesh(spec.shape), pose, colour});
    out.push_back({std::string(spec.name) + "L", spec.name, ShapeMesh(spec.shape), mirror * pose, colour});
}

// The island's rectangle in skin pixels (y up), grown by `grow` pixels.
struct PixelBox {
    float x0, y0, x1, y1;
};
PixelBox Pixels(const modelkit::UvRect& r, float grow) {
    const float n = static_cast<float>(kSkinPixels);
    return {r.u0 * n - grow, r.v0 * n - grow, r.u1 * n + grow, r.v1 * n + grow};
}

}  // namespace

std::vector<PosedPart> PoseParts(const PetDesign& design) {
    std::vector<PosedPart> parts;
    for (const PartSpec& spec : CoreParts()) AddPart(parts, spec, design.colours);
    for (Feature f : design.features)
        for (const PartSpec& spec : FeatureParts(f)) AddPart(parts, spec, design.colours);
    return parts;
}

PetMesh BuildPetMesh(const PetDesign& design) {
    const std::vector<PosedPart> parts = PoseParts(design);
    std::vector<Vec2> sizes;
    for (const PosedPart& p : parts) sizes.push_back(modelkit::SurfaceExtent(*p.shape, p.pose));
    const std::vector<modelkit::UvRect> rects = modelkit::PackAtlas(sizes, kIslandPadding);
    PetMesh out;
    modelkit::MeshBuilder builder;
    // Triangles added so far, which is where the next part starts: parts of 100 and 60 triangles
    // start at 0 and 100, the third at 160. Islands must therefore be recorded in the order of the
    // Add calls.
    int triangles = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const PosedPart& p = parts[i];
        builder.Add(*p.shape, p.pose, rects.empty() ? modelkit::UvRect{} : rects[i]);
        const int count = p.shape->triangleCount();
        out.islands.push_back({p.name, p.part, rects.empty() ? modelkit::UvRect{} : rects[i], p.colour,
                               Vec3(p.pose * Vec4(0, 0, 0, 1)), triangles, count});
        triangles += count;
    }
    out.mesh = builder.Build("Body");
    return out;
}

TexturePtr PaintPetSkin(const PetDesign& design, const PetMesh& mesh) {
    ShapePainter painter(kSkinPixels, kSkinPixels);
    painter.RoundedRect({0, 0}, {kSkinPixels, kSkinPixels}, 0, design.colours.body);
    // Out to most of the padding, so filtering at an island's rim never reaches another colour.
    const float grow = 0.75f * kIslandPadding * kSkinPixels;
    for (const PetIsland& island : mesh.islands) {
        const PixelBox b = Pixels(island.rect, grow);
        painter.RoundedRect({b.x0, b.y0}, {b.x1, b.y1}, 0, island.colour);
    }
    std::vector<SkinMark> marks;
    // Feature marks go in first, so the design's own marks are painted over them.
    for (Feature f : design.features)
        for (const SkinMark& m : FeatureMarks(f)) marks.push_back(m);
    marks.insert(marks.end(), design.marks.begin(), design.marks.end());
    for (const SkinMark& m : marks) {
        const Rgba8 colour = ToneColour(design.colours, m.tone);
        for (const PetIsland& island : mesh.islands) {
            // Compares the part, not the name, so one mark lands on both halves of a pair.
            if (island.part != m.part) continue;
            const PixelBox b = Pixels(island.rect, 0.f);
            const float w = b.x1 - b.x0, h = b.y1 - b.y0;
            const float cx = b.x0 + m.u * w, cy = b.y0 + m.v * h;
            // The radius shrinks to reach no further than the nearer edge: in an island 100 pixels
            // high, v = 0.1 and rv = 0.2 give min(20, 10, 90) = 10. A centre on or beyond the edge
            // leaves nothing to draw.
            const float ry = std::min({m.rv * h, cy - b.y0, b.y1 - cy});
            if (ry <= 0.f) continue;
            // From 0.5 up the mark is a band across the whole island, whatever its u. It runs on
            // into the padding like the fill, so filtering at the side rims meets the mark's
            // colour.
            if (m.ru >= 0.5f) {
                painter.RoundedRect({b.x0 - grow, cy - ry}, {b.x1 + grow, cy + ry}, 0, colour);
                continue;
            }
            const float rx = std::min({m.ru * w, cx - b.x0, b.x1 - cx});
            if (rx > 0.f) painter.Ellipse({cx, cy}, {rx, ry}, colour);
        }
    }
    return painter.Finish("Skin");
}

Model BuildPetModel(const PetDesign& design) {
    const PetMesh mesh = BuildPetMesh(design);
    auto material = Material::Make(Material::kDefaultShader, std::string(design.name) + "Skin");
    material->SetMainTexture(PaintPetSkin(design, mesh));
    Model model;
    ModelNode body;
    body.name = "Body";
    body.mesh = mesh.mesh;
    body.materials = {material};
    model.nodes.push_back(std::move(body));
    return model;
}

}  // namespace pombo::petart
