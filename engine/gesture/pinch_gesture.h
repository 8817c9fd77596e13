#pragma once
// Two fingers pinching anywhere on the screen: every frame both move, the scale factor of this frame
// (distance now over distance last frame) goes to `onPinch`; `scale()` is the product since the pair
// formed. With `applyToTransform` the object's local scale is multiplied by it within [minScale, maxScale].
#include <functional>

#include "engine/core/component.h"
#include "engine/gesture/two_finger_tracker.h"

namespace vexa {

class PinchGesture : public Component {
public:
    std::function<void(PinchGesture&, float scaleDelta)> onPinch;
    std::function<void(PinchGesture&)> onPinchEnd;
    bool applyToTransform = false;
    float minScale = 0.25f;  // of the uniform local scale, when applied
    float maxScale = 4.f;
    bool ignoreUi = false;

    bool isPinching() const { return tracker_.active(); }
    float scaleDelta() const { return scaleDelta_; }  // this frame; 1 when none
    float scale() const { return scale_; }            // since the pair formed

    void Update() override;
    void OnDisable() override;

private:
    TwoFingerTracker tracker_;
    float scaleDelta_ = 1.f;
    float scale_ = 1.f;
};

}  // namespace vexa
