#pragma once
// One colour tablet: falls, can be grabbed and dragged by a finger, and tells the volcano when it
// drops into the mouth (a trigger tagged "Finish") or is pulled back out.
#include "chemistry/common/draggable_tablet.h"

namespace pombo {

class Vol_Pastilla : public DraggableTablet {
public:
    bool insideCollider = false;

    // The volcano takes this many tablets; the touch rule applies it directly.
    static constexpr int kTabletLimit = 4;
    static constexpr const char* kMouthTag = kTargetTag;
    // How far (world units) the finger may get ahead of a held tablet before the tablet jumps to it.
    static constexpr float kCatchUpDistance = 1.5f;

    void FixedUpdate() override;

protected:
    // A full volcano refuses new tablets, but one already inside can still be pulled out.
    bool CanGrab() const override;
    void OnGrabbed() override;
    void OnEnteredTarget() override;
    void OnLeftTarget() override;
};

}  // namespace pombo
