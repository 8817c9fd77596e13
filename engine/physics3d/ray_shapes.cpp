/*
 * Analytic ray tests that give the distance and outward normal of the first entry into a sphere,
 * box, capsule or front-facing triangle, or nothing. The sphere root solver also supplies the
 * capsule's rounded ends, and the triangle test finds its plane hit first and then checks it with
 * barycentric weights. Distances are ray parameters, so they are true lengths only when the ray
 * direction is a unit vector. The functions share no state and can be called in any order.
 */
#include "engine/physics3d/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics3d/triangle_math.h"

namespace vexa {
namespace {

// Entering the sphere along the ray: the smaller root, only when the origin is outside.
std::optional<float> EnterSphere(const Ray& ray, Vec3 center, float radius) {
    const Vec3 oc = ray.origin - center;
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.f) return std::nullopt;  // inside or on it
    const float b = glm::dot(oc, ray.direction);
    if (b >= 0.f) return std::nullopt;  // moving away
    const float disc = b * b - c;
    if (disc < 0.f) return std::nullopt;
    // The quadratic is solved without a leading coefficient, which holds only for a unit
    // direction. From 5 units away, aimed at the center of a sphere of radius 1: b = -5, c = 24,
    // disc = 1, so the entry is at 5 - 1 = 4.
    return -b - std::sqrt(disc);
}

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of zero length keeps t at 0 and measures to a, avoiding a division by zero.
    const float t = len2 > 0.f ? Mathf::Clamp01(glm::dot(p - a, ab) / len2) : 0.f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

std::optional<ShapeHit> RaySphere(const Ray& ray, Vec3 center, float radius, float maxDistance) {
    // Written as a negation so that a NaN radius is rejected too.
    if (!(radius > 0.f)) return std::nullopt;
    const auto t = EnterSphere(ray, center, radius);
    if (!t || *t > maxDistance) return std::nullopt;
    return ShapeHit{*t, glm::normalize(ray.GetPoint(*t) - center)};
}

std::optional<ShapeHit> RayBox(const Ray& ray, Vec3 center, Quat rotation, Vec3 halfExtents, float maxDistance) {
    const Quat toLocal = glm::inverse(rotation);
    const Vec3 o = toLocal * (ray.origin - center);
    const Vec3 d = toLocal * ray.direction;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float h = halfExtents[axis];
        // Dividing by a direction this small would give huge or NaN slab distances. Such a ray
        // never leaves the slab it starts in, so it puts no limit on enter or exit.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -h || o[axis] > h) return std::nullopt;  // parallel and outside the slab
            continue;
        }
        float t0 = (-h - o[axis]) / d[axis];
        float t1 = (h - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        // The box is entered once the last slab is entered, and that slab's axis gives the normal.
        // With half sizes 1, a ray from (-3, 0, 0) along +x has t0 = 2 and t1 = 4: it enters at 2
        // with normal -x.
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (enterAxis < 0 || enter <= 0.f || enter > maxDistance) return std::nullopt;  // inside, or behind
    Vec3 n(0.f);
    n[enterAxis] = d[enterAxis] > 0.f ? -1.f : 1.f;
    return ShapeHit{enter, glm::normalize(rotation * n)};
}

std::optional<ShapeHit> RayCapsule(const Ray& ray, Vec3 a, Vec3 b, float radius, float maxDistance) {
    // The start must be outside the whole capsule, otherwise a ray starting in the body could
    // report an end sphere's surface hidden inside it.
    if (!(radius > 0.f) || DistanceToSegment(ray.origin, a, b) <= radius) return std::nullopt;
    // From outside, the first entry into the union of the two end spheres and the body is the nearest
    // entry into any of them.
    std::optional<ShapeHit> best;
    const auto consider = [&](float t, Vec3 normal) {
        if (t >= 0.f && t <= maxDistance && (!best || t < best->distance)) best = ShapeHit{t, glm::normalize(normal)};
    };
    for (Vec3 end : {a, b})
        if (auto t = EnterSphere(ray, end, radius)) consider(*t, ray.GetPoint(*t) - end);
    const Vec3 axis = b - a;
    const float axisLen2 = glm::dot(axis, axis);
    if (axisLen2 > 1e-12f) {
        // The infinite cylinder, kept between the end caps.
        const Vec3 oa = ray.origin - a;
        // The cylinder quadratic is multiplied through by axisLen2, so the axis needs no
        // normalizing. For a = (0, 0, 0), b = (0, 2, 0), radius 1 and a ray from (3, 1, 0) along
        // -x: qa = 4, qb = -12, qc = 32, disc = 16, so t = (12 - 4) / 4 = 2.
        const float ad = glm::dot(axis, ray.direction), ao = glm::dot(axis, oa);
        const float qa = axisLen2 - ad * ad;
        const float qb = axisLen2 * glm::dot(ray.direction, oa) - ao * ad;
        const float qc = axisLen2 * glm::dot(oa, oa) - ao * ao - radius * radius * axisLen2;
        const float disc = qb * qb - qa * qc;
        // A ray parallel to the axis has qa near zero and can only come in through an end sphere,
        // which is tested above.
        if (qa > 1e-12f && disc >= 0.f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float along = ao + t * ad;
            // along is the position on the axis times axisLen2, so the body spans 0 to axisLen2
            // and dividing by axisLen2 gives the fraction from a to b.
            if (along > 0.f && along < axisLen2) {
                const Vec3 p = ray.GetPoint(t);
                consider(t, p - (a + axis * (along / axisLen2)));
            }
        }
    }
    return best;
}

std::optional<ShapeHit> RayTriangleFront(const Ray& ray, Vec3 a, Vec3 b, Vec3 c, float maxDistance) {
    const Vec3 face = glm::cross(b - a, c - a);
    const float faceLen = glm::length(face);
    if (faceLen <= 0.f) return std::nullopt;
    const Vec3 n = face / faceLen;
    const float facing = glm::dot(ray.direction, n);
    if (facing >= 0.f) return std::nullopt;  // parallel or from behind
    const float t = glm::dot(a - ray.origin, n) / facing;
    if (t < 0.f || t > maxDistance) return std::nullopt;
    const Vec3 w = Barycentric(ray.GetPoint(t), a, b, c);
    // Weights may fall slightly below zero, so rounding does not let a ray slip between two
    // triangles that share an edge.
    constexpr float kEdgeSlack = -1e-5f;
    if (w.x < kEdgeSlack || w.y < kEdgeSlack || w.z < kEdgeSlack) return std::nullopt;
    return ShapeHit{t, n};
}

}  // namespace vexa
