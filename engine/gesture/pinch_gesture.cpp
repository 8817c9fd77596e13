/*
 * Turns the tracker's two finger positions into a scale factor for each frame and a running
 * product for the pair. The tracker must be read before anything else, as it decides whether a
 * pair exists and whether it is new.
 */
#include "engine/gesture/pinch_gesture.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace vexa {

void PinchGesture::Update() {
    const bool wasPinching = tracker_.active();
    TwoFingerTracker::Frame frame;
    scaleDelta_ = 1.f;
    if (!tracker_.Read(Engine::current().input(), frame, !ignoreUi)) {
        if (wasPinching && onPinchEnd) onPinchEnd(*this);
        return;
    }
    if (frame.began) scale_ = 1.f;
    const float before = Distance(frame.previousA, frame.previousB);
    const float now = Distance(frame.a, frame.b);
    // Fingers on one spot say nothing about scale.
    if (frame.began || before < 1.f || now < 1.f || before == now) return;
    scaleDelta_ = now / before;
    // Distances 100, 120, 90 give factors 1.2 and 0.75, and a product of 0.9.
    scale_ *= scaleDelta_;
    if (applyToTransform) {
        const Vec3 s = transform().localScale();
        const float current = s.x != 0.f ? s.x : 1.f;
        // The limits act on x, and the other axes follow by the same ratio: x 3 with factor 2
        // stops at 4, so all axes grow by 4/3.
        const float target = Mathf::Clamp(current * scaleDelta_, minScale, maxScale);
        transform().SetLocalScale(s * (target / current));
    }
    if (onPinch) onPinch(*this, scaleDelta_);
}

void PinchGesture::OnDisable() {
    tracker_.Reset();
    scaleDelta_ = 1.f;
}

}  // namespace vexa
