#pragma once
// Two fingers turning around each other anywhere on the screen: the angle the line between them
// turned this frame (degrees, counter-clockwise on screen positive) goes to `onTwist`; `angle()` is
// the sum since the pair formed. With `applyToTransform` the object turns about its local z by it.
#include <functional>

#include "engine/core/component.h"
#include "engine/gesture/two_finger_tracker.h"

namespace vexa {

class TwistGesture : public Component {
public:
    std::function<void(TwistGesture&, float angleDelta)> onTwist;
    std::function<void(TwistGesture&)> onTwistEnd;
    bool applyToTransform = false;
    bool ignoreUi = false;

    bool isTwisting() const { return tracker_.active(); }
    float angleDelta() const { return angleDelta_; }  // this frame, degrees
    float angle() const { return angle_; }            // since the pair formed, degrees

    void Update() override;
    void OnDisable() override;

private:
    TwoFingerTracker tracker_;
    float angleDelta_ = 0.f;
    float angle_ = 0.f;
};

}  // namespace vexa
