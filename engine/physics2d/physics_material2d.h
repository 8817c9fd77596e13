#pragma once
// Surface properties shared by any number of 2D colliders. A collider reads the values at every physics
// step, so changing them on a shared material reaches every collider using it.
#include <memory>
#include <string>

namespace vexa {

struct PhysicsMaterial2D {
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.f;

    std::string name = "PhysicsMaterial2D";
    float friction = kDefaultFriction;
    float bounciness = kDefaultBounciness;  // 0: no bounce, 1: keeps all speed

    static std::shared_ptr<PhysicsMaterial2D> Make(std::string name, float friction, float bounciness) {
        auto m = std::make_shared<PhysicsMaterial2D>();
        m->name = std::move(name);
        m->friction = friction;
        m->bounciness = bounciness;
        return m;
    }
};

using PhysicsMaterial2DPtr = std::shared_ptr<PhysicsMaterial2D>;

}  // namespace vexa
