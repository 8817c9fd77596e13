#pragma once
// The toy plane's body: any 3D collision (paint, a sticker, a marker tip) bursts it where it is and
// takes the whole plane away.
#include "engine/core/game_object.h"
#include "engine/physics3d/contact_listener.h"

namespace pombo {

class TL_PlaneEG : public vexa::Component, public vexa::ContactListener {
public:
    vexa::Template explode;
    vexa::Ref<vexa::GameObject> planeParent;

    void OnCollisionEnter(vexa::Collision& collision) override;

    bool exploded() const { return exploded_; }

private:
    // Two hits in one step would burst it twice: the plane is only gone at the end of the frame.
    bool exploded_ = false;
};

}  // namespace pombo
