#pragma once
// What a 3D query reports about one hit.
#include "engine/math/math.h"

namespace vexa {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // unit length, facing back along the ray
    float distance = 0;    // from the ray's origin (or the cast's start)
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // Mesh colliders only (else -1 and zeros): the triangle, counted over Mesh::allTriangles() / 3,
    // the weights of its three corners at the hit point, and the mesh uv interpolated with them.
    int triangleIndex = -1;
    Vec3 barycentricCoordinate{0, 0, 0};
    Vec2 textureCoord{0, 0};

    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

enum class QueryTriggerInteraction {
    UseGlobal,  // Physics3D::queriesHitTriggers() decides
    Ignore,
    Collide,
};

}  // namespace vexa
