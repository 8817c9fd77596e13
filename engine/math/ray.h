#pragma once
// A half line from an origin along a unit direction (camera picks, physics casts).
#include "engine/math/math.h"

namespace vexa {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction keeps the default forward.
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_) {
        const float length = glm::length(direction_);
        if (length > 0.f) direction = direction_ / length;
    }
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vexa
