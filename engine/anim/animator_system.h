#pragma once
// Moves every active, enabled animator once a frame, after Update and the sequences, in the order
// they were enabled. Animators install it on first use; the app may install it up front.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace vexa {

class AnimatorSystem : public FrameSystem {
public:
    // Creates the system as an engine service and puts it in the frame; a second call returns the first.
    static AnimatorSystem& Install(Engine& engine);
    static AnimatorSystem* Find();

    explicit AnimatorSystem(Engine& engine) : engine_(engine) {}

    // Called by an animator when it is enabled; it leaves the list once disabled or destroyed.
    void Track(Animator& animator);
    size_t trackedCount() const { return animators_.size(); }

    void OnAfterUpdate() override;
    // Before the other after-update systems, so they see this frame's poses.
    int order() const override { return -10; }

private:
    void DropIdle();

    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace vexa
