/*
 * Runs on two tracks: the Run sequence times the stop and the burst, while Update turns the object
 * at a speed that grows by increaseAmount each second. Burst freezes the tagged enemies in range,
 * leaves its effect for 2 s and destroys the object.
 */
#include "reziziv/powers/tl_fashion.h"

#include <set>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"

namespace pombo {

using namespace vexa;

void TL_Fashion::Start() {
    if (!rb) rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    StartSequence(Run(), "Run");
}

Sequence TL_Fashion::Run() {
    co_await Wait(stopTime);
    if (rb) {
        rb->SetIsKinematic(true);
        rb->SetVelocity(Vec3(0));
    }
    activateAnim = true;
    co_await Wait(explodeTime);
    Burst();
}

void TL_Fashion::Update() {
    if (!activateAnim) return;
    const float dt = Time::deltaTime();
    speed += increaseAmount * dt;
    transform().Rotate(Vec3(0, speed * dt, 0));
}

void TL_Fashion::Burst() {
    Device::Vibrate();
    // The overlap returns a monster once per collider; insert reports true only the first time, so
    // Freeze runs once for each.
    std::set<TL_Enemy*> frozen;
    for (Collider* c : Physics3D::OverlapSphere(transform().position(), explotionRadius)) {
        if (!c->gameObject().CompareTag(reziziv::tags::kEnemy)) continue;
        if (TL_Enemy* enemy = c->gameObject().GetComponentInParent<TL_Enemy>(); enemy && frozen.insert(enemy).second) enemy->Freeze();
    }
    if (explotionPrefab) vexa::Destroy(&Instantiate(explotionPrefab, transform().position(), QuatIdentity()), 2.f);
    vexa::Destroy(&gameObject());
}

}  // namespace pombo
