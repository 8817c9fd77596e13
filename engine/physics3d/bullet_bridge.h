/*
 * Translates vectors, rotations and transforms between the engine and Bullet, and leads from a
 * Bullet object back to its collider.
 */
#pragma once
// Conversions between the engine's math and Bullet's, for the 3D physics sources only.
#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/math/math.h"

namespace vexa {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// The engine's constructor takes w first, Bullet's takes it last.
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(Vec3 origin, Quat rotation) { return btTransform(ToBt(rotation), ToBt(origin)); }

inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Collider;
inline Collider* ColliderOf(const btCollisionObject* object) {
    // The cast is valid only if the pointer was stored as a Collider*.
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

}  // namespace vexa
