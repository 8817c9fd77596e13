#pragma once
// Conversions between the engine's types and Box2D's, used by the 2D physics sources only.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/math/math.h"

namespace vexa {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) { return b2Vec2(v.x, v.y); }
inline Vec2 FromB2(b2Vec2 v) { return Vec2(v.x, v.y); }

// Every fixture carries the collider it was made for (its user data is never anything else).
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// The rotation about z, in radians, of a transform's rotation (x and y turns are not simulated).
inline float PlanarAngle(Quat q) {
    Vec3 right = q * Vec3(1, 0, 0);
    return std::atan2(right.y, right.x);
}

inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace vexa
