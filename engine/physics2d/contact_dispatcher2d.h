#pragma once
// Delivers contact changes to the ContactListener2D components of both sides. Each call is made only
// while both colliders still exist, so a listener may destroy either object or switch colliders off.
#include "engine/physics2d/contact_tracker2d.h"

namespace vexa {

class ContactDispatcher final : public ContactTracker::Receiver {
public:
    void Enter(Collider2D& first, Collider2D& second, bool trigger, const ContactSnapshot& contact) override;
    void Exit(Collider2D& first, Collider2D& second, bool trigger) override;
    void Stay(Collider2D& first, Collider2D& second) override;
};

}  // namespace vexa
