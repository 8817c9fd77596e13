/*
 * Turns tables of parts into models. BuildPartsModel makes one node for each part, and
 * BuildShapesMesh merges that part's shapes into a mesh after choosing a level of detail, fitting
 * each basic mesh to its size and posing it. The mirror functions make the opposite limb while a
 * table is being written. Basic meshes are built once and shared.
 */
#include "reziziv/common/toy_shapes.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "tools/model_kit.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

// An eye needs far fewer sides than a belly, and a level full of monsters is drawn every frame.
int DetailFor(Vec3 size) {
    // The longest side decides: a foot of 0.26 x 0.12 x 0.32 gets level 1, an eye of 0.08 level 0.
    // With a seenScale of 3 that eye counts as 0.24 and gets level 1.
    const float largest = std::max({size.x, size.y, size.z});
    return largest >= 0.4f ? 2 : largest >= 0.2f ? 1 : 0;
}

const Mesh& ShapeMesh(ToyShape shape, int detail) {
    // Each shape needs an entry for all three levels, since `at` throws on a missing pair. A box
    // gains nothing from detail, so its three entries are alike.
    static const std::map<std::pair<ToyShape, int>, MeshPtr> meshes = {
        {{ToyShape::Box, 0}, Primitives::Cube()},          {{ToyShape::Box, 1}, Primitives::Cube()},
        {{ToyShape::Box, 2}, Primitives::Cube()},          {{ToyShape::Ball, 0}, Primitives::Sphere(10, 6)},
        {{ToyShape::Ball, 1}, Primitives::Sphere(14, 8)},  {{ToyShape::Ball, 2}, Primitives::Sphere(20, 12)},
        {{ToyShape::Tube, 0}, Primitives::Cylinder(10)},   {{ToyShape::Tube, 1}, Primitives::Cylinder(14)},
        {{ToyShape::Tube, 2}, Primitives::Cylinder(20)},   {{ToyShape::Cone, 0}, modelkit::Cone(10)},
        {{ToyShape::Cone, 1}, modelkit::Cone(14)},         {{ToyShape::Cone, 2}, modelkit::Cone(20)},
        {{ToyShape::Pill, 0}, Primitives::Capsule(10, 3)}, {{ToyShape::Pill, 1}, Primitives::Capsule(12, 3)},
        {{ToyShape::Pill, 2}, Primitives::Capsule(16, 4)},
    };
    return *meshes.at({shape, detail});
}

// From the built-in shape's own size to a shape of `size` centred on the origin.
Mat4 Fit(ToyShape shape, Vec3 size) {
    // The basic tube and pill are two units tall, hence the half height. The basic cone stands on
    // its base, so it is first lowered by half a unit and then scaled: with height 0.4 it runs
    // from -0.2 to 0.2.
    switch (shape) {
        case ToyShape::Tube:
        case ToyShape::Pill: return glm::scale(Mat4(1.f), Vec3(size.x, size.y * 0.5f, size.z));
        case ToyShape::Cone: return glm::translate(glm::scale(Mat4(1.f), size), Vec3(0, -0.5f, 0));
        default: return glm::scale(Mat4(1.f), size);
    }
}

}  // namespace

std::vector<ShapePart> MirrorX(const std::vector<ShapePart>& shapes) {
    std::vector<ShapePart> out = shapes;
    for (ShapePart& s : out) {
        // Mirroring in x keeps turns about x and reverses those about y and z: an arm at -18
        // degrees about z becomes +18. Sizes stay positive, as a negative scale would turn the
        // triangles inside out.
        s.at.x = -s.at.x;
        s.euler.y = -s.euler.y;
        s.euler.z = -s.euler.z;
    }
    return out;
}

PartNode MirrorNode(const PartNode& node, std::string name, std::string parent) {
    PartNode out = node;
    out.name = std::move(name);
    out.parent = std::move(parent);
    out.pivot.x = -out.pivot.x;
    out.shapes = MirrorX(node.shapes);
    return out;
}

MeshPtr BuildShapesMesh(const std::vector<ShapePart>& shapes, std::string name, Vec3 origin, float seenScale) {
    // Islands go to shapes by position in the list, so reordering a table moves its shapes on the
    // skin picture. At least one island is asked for, even for an empty list.
    const auto islands = modelkit::GridAtlas(std::max<int>(1, static_cast<int>(shapes.size())));
    modelkit::MeshBuilder builder;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapePart& s = shapes[i];
        // Read from the right: size the shape about its centre, turn it, then place it relative to
        // `origin`. seenScale affects the detail only, never the size.
        builder.Add(ShapeMesh(s.shape, DetailFor(s.size * seenScale)), modelkit::Pose(s.at - origin, s.euler) * Fit(s.shape, s.size), islands[i],
                    Color::FromRgba8(s.color));
    }
    return builder.Build(std::move(name));
}

Model BuildPartsModel(const std::vector<PartNode>& parts, const std::string& lookName, float seenScale) {
    Model model;
    auto look = Material::Make(Material::kDefaultShader, lookName);
    for (const PartNode& p : parts) {
        ModelNode node;
        node.name = p.name;
        // Gives back the pivot that was subtracted from the vertices, so the shapes end up where
        // the table put them.
        node.position = p.pivot;
        // A part without shapes still becomes a node that can be found by name.
        if (!p.shapes.empty()) {
            node.mesh = BuildShapesMesh(p.shapes, lookName + "_" + p.name, p.pivot, seenScale);
            node.materials = {look};
        }
        model.nodes.push_back(std::move(node));
    }
    return model;
}

// The first match wins. The pointer leads into the caller's list and is good only while that list
// lives unchanged.
const PartNode* FindPart(const std::vector<PartNode>& parts, const std::string& name) {
    for (const PartNode& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace pombo::reziziv
