/*
 * Switches an element's animation on and off in a fixed order, and holds a run back until the
 * elements it depends on have got far enough.
 */
#include "ui/animated/animated_element_controller.h"

#include <nlohmann/json.hpp>

namespace pombo {

bool RelatedAC::IsRelatedControllerReady() const {
    const AnimatedElementController* related = relatedController.get();
    // Reads the live progress: with advanceNeeded 0.5, an element at 0.5 is ready and one reset to
    // 0 is not.
    return !related || related->GetAnimationProgress() >= advanceNeeded;
}

void AnimatedElementController::SwitchAnimation(bool enable) {
    isAnimating = enable;
    if (enable) {
        Reset();
        Play();
    } else {
        Stop();
        // Comes last, so a stopped AnimatedValueAC reports progress 0.
        Reset();
    }
}

bool AnimatedElementController::MustWaitOtherACs() const {
    bool mustWait = false;
    for (const RelatedAC& entry : relatedAnimatedControllers)
        if (!entry.IsRelatedControllerReady()) mustWait = true;
    return mustWait;
}

vexa::Sequence AnimatedElementController::MustWaitOtherAnimatedControllers() {
    while (MustWaitOtherACs()) co_await vexa::NextFrame();
}

void AnimatedElementController::DumpState(nlohmann::json& out) const {
    out["animationType"] = static_cast<int>(animationType);
    out["isAnimating"] = isAnimating;
    out["progress"] = progress;
}

}  // namespace pombo
