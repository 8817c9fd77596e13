/*
 * Builds, blends and takes apart rotations, with angles in degrees at the interface and radians
 * inside. Inputs that give no direction, such as a zero axis, return the identity instead of
 * dividing by zero. The define has to precede the includes, since GLM refuses its experimental gtx
 * headers without it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/math/math.h"

#include <glm/gtx/quaternion.hpp>

namespace vexa {

Quat AngleAxis(float deg, Vec3 axis) {
    float len = glm::length(axis);
    if (len == 0.f) return QuatIdentity();
    return glm::angleAxis(deg * kDeg2Rad, axis / len);
}

Quat QuatFromEuler(Vec3 deg) {
    // Applied about fixed axes z, x, y, so the product reads y * x * z.
    return AngleAxis(deg.y, Vec3s::up) * AngleAxis(deg.x, Vec3s::right) * AngleAxis(deg.z, Vec3s::forward);
}

namespace {
float Wrap360(float deg) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line. A result within
    // 0.0001 of 360 reads as 0.
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r + 0.f;  // no negative zero
}
}  // namespace

Vec3 EulerFromQuat(Quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM stores matrices by column, hence the swapped indices.
    auto R = [&](int row, int col) { return m[col][row]; };
    // In the product y * x * z this element is -sin x. Rounding can push it just past 1, where
    // asin would return NaN.
    float sx = Mathf::Clamp(-R(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Looking straight up or down: z is folded into y.
        z = 0.f;
        y = std::atan2(-R(2, 0), R(0, 0));
    }
    return Vec3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return QuatIdentity();
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up and forward are parallel: pick any right that is perpendicular.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3s::right : Vec3s::forward, f);
        r = glm::cross(r, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Angles below
    // about 0.16 degrees come out as exactly 0, which RotateTowards tests before it divides.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 1.f - 1e-6f ? 0.f : std::acos(std::min(d, 1.f)) * 2.f * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return QuatIdentity();
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

}  // namespace vexa
