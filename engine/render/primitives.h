#pragma once
// Built-in meshes with normals and uv in [0, 1], sized as scenes expect them, and objects that show
// them (a mesh filter and a mesh renderer with a default material).
#include <string>

#include "engine/render/mesh.h"

namespace vexa {

class GameObject;
class Transform;

enum class PrimitiveType { Quad, Plane, Cube, Sphere, Cylinder, Capsule, Disc };

namespace Primitives {
// 1 x 1 in the xy plane, facing -z (towards a camera in its default place).
MeshPtr Quad();
// 10 x 10 in the xz plane, facing up, `subdivisions` squares along each side (1..256).
MeshPtr Plane(int subdivisions = 10);
// 1 x 1 x 1; every face has its own four vertices and the whole uv square.
MeshPtr Cube();
// Diameter 1. `segments` around (3..256), `rings` from pole to pole (2..256).
MeshPtr Sphere(int segments = 24, int rings = 16);
// Height 2, diameter 1, closed by flat caps.
MeshPtr Cylinder(int segments = 24);
// Height 2, diameter 1: a cylinder of height 1 between two half spheres (`capRings` rings each).
MeshPtr Capsule(int segments = 24, int capRings = 6);
// Diameter 1 in the xy plane, facing -z.
MeshPtr Disc(int segments = 32);
}  // namespace Primitives

MeshPtr CreatePrimitiveMesh(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);
// An object with a fresh mesh of this shape (its own, free to edit) and a white default material.
GameObject& CreatePrimitive(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);

}  // namespace vexa
