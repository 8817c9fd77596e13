#pragma once
// Switches a piece of scenery's animator on and off and pulls its triggers; its operations are the
// events of the scenery's own clips and the calls of the stage logic.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace pombo {

class Sli_MoveThings : public vexa::Component {
public:
    vexa::Ref<vexa::Animator> anim;

    static constexpr const char* kMissingAnimator = "NO SE ENCUENTRA LA ANIMACION DE SALIDA";

    void Awake() override;

    void EnableExitAnim() { Enable(nullptr); }
    void EnableAnim_2() { Enable(nullptr); }
    void EnableAnim(const std::string& animName) { Enable(&animName); }
    void EnableExitAnim_2(const std::string& animName) { Enable(&animName); }
    void AnimFinish();

private:
    // Switches the animator on and, when given, sets the trigger.
    void Enable(const std::string* trigger);
};

}  // namespace pombo
