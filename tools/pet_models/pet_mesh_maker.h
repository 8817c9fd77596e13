#pragma once
// Turns a pet's design into its one mesh (every part merged, each with its own island of the skin,
// sized so that a brush stamp covers the same surface on every part) and its default skin.
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/model_file.h"
#include "engine/render/texture.h"
#include "tools/model_kit.h"
#include "tools/pet_models/pet_designs.h"

namespace pombo::petart {

// Skins are this many pixels on a side; islands keep this many pixels free around them.
inline constexpr int kSkinPixels = 1024;
inline constexpr float kIslandPadding = 4.f / kSkinPixels;

struct PetIsland {
    std::string name;  // the part's name, "L"/"R" added for the two halves of a pair
    std::string part;  // the part's name as the design gives it
    modelkit::UvRect rect;
    Rgba8 colour;
    vexa::Vec3 centre;  // the part's centre in the pet's space
    int firstTriangle = 0;
    int triangleCount = 0;
};

struct PetMesh {
    vexa::MeshPtr mesh;  // named "Body"
    std::vector<PetIsland> islands;
};

// Every part of the design, posed, in the order the islands get them.
struct PosedPart {
    std::string name;
    std::string part;
    vexa::MeshPtr shape;
    vexa::Mat4 pose;
    Rgba8 colour;
};
std::vector<PosedPart> PoseParts(const PetDesign& design);

PetMesh BuildPetMesh(const PetDesign& design);
// Each island filled with its part's colour (out to its padding), then the design's marks, each
// kept inside its own island.
vexa::TexturePtr PaintPetSkin(const PetDesign& design, const PetMesh& mesh);
// One node "Body" with the mesh and a material carrying the skin as its main texture.
vexa::Model BuildPetModel(const PetDesign& design);

}  // namespace pombo::petart
