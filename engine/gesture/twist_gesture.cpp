/*
 * Measures how far the line between two tracked fingers turned since the last frame, adds it to
 * the pair's total and passes it on. A new pair restarts the total and reports no turn in its
 * first frame, having no earlier line to compare with.
 */
#include "engine/gesture/twist_gesture.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace vexa {

void TwistGesture::Update() {
    const bool wasTwisting = tracker_.active();
    TwoFingerTracker::Frame frame;
    angleDelta_ = 0.f;
    if (!tracker_.Read(Engine::current().input(), frame, !ignoreUi)) {
        if (wasTwisting && onTwistEnd) onTwistEnd(*this);
        return;
    }
    if (frame.began) angle_ = 0.f;
    const Vec2 before = frame.previousB - frame.previousA;
    const Vec2 now = frame.b - frame.a;
    // Fingers almost on one spot give a line whose direction means nothing.
    if (frame.began || glm::length(before) < 1.f || glm::length(now) < 1.f) return;
    // atan2 jumps at 180 degrees: going from 179 to -179 is a turn of 2, where plain subtraction
    // would give -358.
    const float delta = Mathf::DeltaAngle(std::atan2(before.y, before.x) * kRad2Deg, std::atan2(now.y, now.x) * kRad2Deg);
    if (delta == 0.f) return;
    angleDelta_ = delta;
    angle_ += delta;
    if (applyToTransform) transform().SetLocalRotation(transform().localRotation() * AngleAxis(delta, Vec3s::forward));
    if (onTwist) onTwist(*this, delta);
}

void TwistGesture::OnDisable() {
    tracker_.Reset();
    angleDelta_ = 0.f;
}

}  // namespace vexa
