#pragma once
// Hands one pair's contact change to the ContactListener components of both sides. Each call is made
// only while both colliders still exist, so a listener may destroy either object or switch colliders off.
#include <vector>

#include "engine/physics3d/contact_listener.h"

namespace vexa {

class ContactDispatcher3D {
public:
    // Each side's contact points as it sees them; `relativeVelocity` is second's minus first's.
    static void Enter(Collider& first, Collider& second, bool trigger, const std::vector<ContactPoint>& forFirst,
                      const std::vector<ContactPoint>& forSecond, Vec3 relativeVelocity);
    static void Stay(Collider& first, Collider& second, bool trigger, const std::vector<ContactPoint>& forFirst,
                     const std::vector<ContactPoint>& forSecond, Vec3 relativeVelocity);
    static void Exit(Collider& first, Collider& second, bool trigger, Vec3 relativeVelocity);
};

}  // namespace vexa
