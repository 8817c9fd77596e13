#pragma once
// The shooter's toys as tables of simple tinted shapes grouped into named parts, and the one routine
// that turns such a table into a model (each part a node at its pivot, its shapes in one mesh).
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/model_file.h"
#include "engine/render/texture.h"

namespace pombo::reziziv {

enum class ToyShape { Box, Ball, Tube, Cone, Pill };

// One shape, in model space: its centre, turn (Euler degrees) and full size along each axis. A cone
// points along its own +y.
struct ShapePart {
    ToyShape shape = ToyShape::Box;
    vexa::Vec3 at{0.f};
    vexa::Vec3 euler{0.f};
    vexa::Vec3 size{1.f};
    vexa::Rgba8 color{255, 255, 255, 255};
};

// A named part: its pivot in model space (it turns about that), the part it moves with (an earlier
// part, or empty; the pose clips carry it along) and the shapes it carries.
struct PartNode {
    std::string name;
    std::string parent;
    vexa::Vec3 pivot{0.f};
    std::vector<ShapePart> shapes;
};

// The same shapes mirrored in x (the other side's arm or leg).
std::vector<ShapePart> MirrorX(const std::vector<ShapePart>& shapes);
PartNode MirrorNode(const PartNode& node, std::string name, std::string parent);

// One mesh of the shapes (in their own space), each with its own island of the skin picture. Round
// shapes get fewer sides the smaller they are; `seenScale` > 1 for a toy seen from closer than the
// rest (a weapon held before the eye) keeps its small shapes round.
vexa::MeshPtr BuildShapesMesh(const std::vector<ShapePart>& shapes, std::string name, vexa::Vec3 origin = vexa::Vec3(0.f),
                              float seenScale = 1.f);

// Parts in order (those moved with first). The model is flat: every part is a child of the root at
// its pivot, so the game finds each by its name alone. Each part's mesh is named "<lookName>_<part>" and drawn with one
// white material named `lookName` (the shapes carry their colours), so tinting material 0 tints the
// whole toy.
vexa::Model BuildPartsModel(const std::vector<PartNode>& parts, const std::string& lookName, float seenScale = 1.f);

// The part of that name, or null.
const PartNode* FindPart(const std::vector<PartNode>& parts, const std::string& name);

}  // namespace pombo::reziziv
