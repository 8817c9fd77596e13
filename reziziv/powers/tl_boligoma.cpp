/*
 * Counts up from the first Update, feeds the elapsed share to the material as a blink speed, and
 * at explodeTime bursts once. Burst defeats the tagged enemies in range, leaves the effect behind
 * for 2 s and destroys the object.
 */
#include "reziziv/powers/tl_boligoma.h"

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/mesh_renderer.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_enemy.h"

namespace pombo {

using namespace vexa;

void TL_Boligoma::Start() {
    if (auto* r = gameObject().GetComponentInChildren<MeshRenderer>()) mat = &r->material();
}

void TL_Boligoma::Update() {
    if (burst_) return;
    actualTime += Time::deltaTime();
    // With the defaults the value starts near 3.3 after one second (1 / 3 * 10) and reaches 10 at
    // 3 s.
    if (actualTime >= 1 && mat) mat->SetFloat(kBlinkProperty, Mathf::Clamp01(actualTime / explodeTime) * maxSpeedBlink);
    if (actualTime >= explodeTime) Burst();
}

void TL_Boligoma::Burst() {
    burst_ = true;
    Device::Vibrate();
    for (Collider* c : Physics3D::OverlapSphere(transform().position(), explotionRadius)) {
        if (!c->gameObject().CompareTag(reziziv::tags::kEnemy)) continue;
        TL_Enemy* enemy = c->gameObject().GetComponentInParent<TL_Enemy>();
        // Each monster once, however many colliders it has.
        if (enemy && !enemy->murio) enemy->Dead();
    }
    if (explotionPrefab) vexa::Destroy(&Instantiate(explotionPrefab, transform().position(), QuatIdentity()), 2.f);
    vexa::Destroy(&gameObject());
}

}  // namespace pombo
