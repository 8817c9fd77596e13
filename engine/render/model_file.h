#pragma once
// 3D models as glTF 2.0 files: a tree of named nodes, each with a pose and optionally a mesh with one
// material per sub-mesh (a colour and a main texture). Textures are PNG files beside the .gltf and the
// geometry a .bin beside it, so an artist can replace any of them with authored files of the same names.
//
// glTF is right-handed with v running down the picture; the engine is left-handed with v up. Files
// are mirrored in z (positions, normals, rotations, winding) and v is flipped on the way in and out,
// so a model saved and loaded again is the model that was saved.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vexa {

class GameObject;
class Transform;

struct ModelNode {
    std::string name;
    int parent = -1;  // an earlier node's index; -1 for a root
    Vec3 position{0.f};
    Quat rotation = QuatIdentity();
    Vec3 scale{1.f};
    MeshPtr mesh;                         // none for a node that only groups or marks a place
    std::vector<MaterialPtr> materials;   // material i draws sub-mesh i
};

struct Model {
    std::vector<ModelNode> nodes;  // parents before their children
    // The first node of that name, or -1.
    int Find(const std::string& name) const;
};

// Reads a .gltf (with its .bin and PNG textures) or a .glb. Texture files must sit in the model's
// folder or below it; anything else (absolute paths, "..", other URI schemes) is refused. A missing
// texture leaves its material untextured and is logged; a broken file gives nothing and `error` says
// why.
std::optional<Model> LoadModel(const std::string& path, std::string* error = nullptr);
// The same model for every caller that asks for the same path, read once; nullptr when it cannot be read.
std::shared_ptr<const Model> LoadModelShared(const std::string& path);

// Writes `<path>` (.gltf), `<stem>.bin` and one PNG per distinct texture beside it. False (and
// `error`) when a node's parent is not an earlier node, a mesh is empty, or a file cannot be written.
bool SaveModel(const Model& model, const std::string& path, std::string* error = nullptr);

// Objects for the model's nodes under one new root named `rootName`: each node an object with its
// pose, nodes with a mesh carrying a MeshFilter and a MeshRenderer. Meshes and materials are shared
// with the model (a renderer's material(i) makes its own copy before an edit).
GameObject& InstantiateModel(const Model& model, std::string rootName, Transform* parent = nullptr);

}  // namespace vexa
