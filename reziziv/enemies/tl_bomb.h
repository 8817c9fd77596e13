#pragma once
// The thrower's bomb: launched at 30° above the horizontal so that it comes down at the world origin
// (where the player stands), hurting the player on touch; anything else makes it drop and go.
#include "engine/core/game_object.h"
#include "engine/physics3d/contact_listener.h"
#include "engine/physics3d/rigidbody.h"

namespace pombo {

class TL_ParticleContainer;

// A throw from `from` to the origin at the bomb's fixed angle: its flight time and launch speed.
struct BallisticThrow {
    static constexpr float kAngle = 30.f;
    static constexpr float kHalfGravity = 4.9f;
    float reachTime = 0;
    float initialVel = 0;
    static BallisticThrow ToOrigin(vexa::Vec3 from);
};

class TL_Bomb : public vexa::Component, public vexa::ContactListener {
public:
    static constexpr float kLifetime = 10.f;
    static constexpr float kDropLifetime = 1.f;
    static constexpr float kPlayerDamage = 0.1f;

    float distanceX = 0;
    float distanceY = 0;
    float initialVel = 0;
    float reachTime = 0;
    bool move = false;
    vexa::Ref<vexa::Rigidbody> rb;
    vexa::Template explotion;
    vexa::Ref<TL_ParticleContainer> particleContainer;

    void Start() override;
    void Attack();
    void OnTriggerEnter(vexa::Collider& other) override;
    void OnCollisionEnter(vexa::Collision& collision) override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Touch(vexa::GameObject& other);
    bool done_ = false;
};

}  // namespace pombo
