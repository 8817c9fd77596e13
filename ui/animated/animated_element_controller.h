#pragma once
// The protocol shared by every animated screen element: an animation type, a progress from 0 to 1,
// automatic start on activation and clean stop on deactivation, and an optional hold until related
// elements have got far enough.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace pombo {

enum class ELEMENT_ANIMATION_TYPE { SINGLE = 0, LOOP = 1, PINGPONG = 2, PINGPONGONCE = 3 };

class AnimatedElementController;

// An element to wait for, and how far it must have got.
struct RelatedAC {
    vexa::Ref<AnimatedElementController> relatedController;
    float advanceNeeded = 0.f;

    // An absent (or destroyed) element counts as ready.
    bool IsRelatedControllerReady() const;
};

class AnimatedElementController : public vexa::Component {
public:
    ELEMENT_ANIMATION_TYPE animationType = ELEMENT_ANIMATION_TYPE::SINGLE;
    // Empty when the element waits for nobody.
    std::vector<RelatedAC> relatedAnimatedControllers;

    void OnEnable() override = 0;
    void OnDisable() override = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Reset() = 0;
    virtual void ResetToStartingPoint() = 0;

    bool IsAnimating() const { return isAnimating; }
    float GetAnimationProgress() const { return progress; }
    // On: Reset then Play. Off: Stop then Reset.
    void SwitchAnimation(bool enable);
    // Tests at once and then once per frame; ends on the first test that finds every related element ready.
    vexa::Sequence MustWaitOtherAnimatedControllers();
    // True while at least one related element is not ready.
    bool MustWaitOtherACs() const;

    void DumpState(nlohmann::json& out) const override;

protected:
    bool isAnimating = false;
    float progress = 0.f;
};

}  // namespace pombo
