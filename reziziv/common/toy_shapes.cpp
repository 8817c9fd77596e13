#include "reziziv/common/toy_shapes.h"

#include <map>

#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "tools/model_kit.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

const Mesh& ShapeMesh(ToyShape shape) {
    static const std::map<ToyShape, MeshPtr> meshes = {
        {ToyShape::Box, Primitives::Cube()},          {ToyShape::Ball, Primitives::Sphere(20, 12)},
        {ToyShape::Tube, Primitives::Cylinder(20)},   {ToyShape::Cone, modelkit::Cone(20)},
        {ToyShape::Pill, Primitives::Capsule(16, 4)},
    };
    return *meshes.at(shape);
}

// From the built-in shape's own size to a shape of `size` centred on the origin.
Mat4 Fit(ToyShape shape, Vec3 size) {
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

MeshPtr BuildShapesMesh(const std::vector<ShapePart>& shapes, std::string name, Vec3 origin) {
    const auto islands = modelkit::GridAtlas(std::max<int>(1, static_cast<int>(shapes.size())));
    modelkit::MeshBuilder builder;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapePart& s = shapes[i];
        builder.Add(ShapeMesh(s.shape), modelkit::Pose(s.at - origin, s.euler) * Fit(s.shape, s.size), islands[i],
                    Color::FromRgba8(s.color));
    }
    return builder.Build(std::move(name));
}

Model BuildPartsModel(const std::vector<PartNode>& parts, const std::string& lookName) {
    Model model;
    auto look = Material::Make(Material::kDefaultShader, lookName);
    for (const PartNode& p : parts) {
        ModelNode node;
        node.name = p.name;
        node.position = p.pivot;
        if (!p.shapes.empty()) {
            node.mesh = BuildShapesMesh(p.shapes, lookName + "_" + p.name, p.pivot);
            node.materials = {look};
        }
        model.nodes.push_back(std::move(node));
    }
    return model;
}

const PartNode* FindPart(const std::vector<PartNode>& parts, const std::string& name) {
    for (const PartNode& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace pombo::reziziv
