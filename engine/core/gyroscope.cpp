#include "engine/core/gyroscope.h"

namespace vexa {

void Gyroscope::FeedAttitude(Quat attitude) {
    // A zero quaternion has no rotation in it; keep the last good one.
    if (glm::length(attitude) < 1e-6f) return;
    attitude_ = glm::normalize(attitude);
}

bool Gyroscope::SetEnabled(bool on) {
    enabled_ = on && available_;
    return enabled_;
}

Vec3 Gyroscope::gravity() const { return glm::conjugate(attitude()) * Vec3(0, 0, -1); }

}  // namespace vexa
