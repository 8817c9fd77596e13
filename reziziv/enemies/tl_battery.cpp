/*
 * Plays a popped battery's end in timed phases, with the flags batteryAnim and explotion as its
 * state. Explode frees it from its parent, throws it and starts GlowLater, which only waits before
 * it raises batteryAnim. Update then drives the glow for batteryTime, spawns the burst, and lifts
 * the object for explotionTime before destroying it.
 */
#include "reziziv/enemies/tl_battery.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace pombo {

using namespace vexa;

void TL_Battery::Start() {
    if (!rb) rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    // Only the first child with a MeshRenderer glows. With none, mat stays null and Update skips
    // the colour but keeps the timing.
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponentInChildren<MeshRenderer>()) {
            mat = &r->material();
            break;
        }
    BindMessage("Explode", [this] { Explode(); });
}

void TL_Battery::Explode() {
    StartSequence(GlowLater(), "GlowLater");
    transform().SetParent(nullptr);
    if (rb) {
        rb->SetIsKinematic(false);
        rb->AddForce(Vec3(static_cast<float>(Random::Range(-1, 1) * 5), 100.f, static_cast<float>(Random::Range(-1, 1) * 5)));
    }
}

Sequence TL_Battery::GlowLater() {
    co_await vexa::Wait(1.5f);
    batteryAnim = true;
}

void TL_Battery::Update() {
    const float dt = Time::deltaTime();
    if (batteryAnim) {
        actualTime1 += dt;
        // With batteryTime 1.5, 0.75 s in gives 0.5 * 2 = 1, which BindBatteryGlow halves to a
        // glow of 0.5.
        if (mat) mat->SetFloat(kGlowProperty, Mathf::Clamp01(actualTime1 / batteryTime) * 2.f);
        if (actualTime1 >= batteryTime) {
            batteryAnim = false;
            explotion = true;
            if (explotionPrefab) vexa::Destroy(&Instantiate(explotionPrefab, transform().position(), QuatIdentity()), 2.f);
        }
    }
    // A separate test, so the lift begins in the same frame the glow ends.
    if (explotion) {
        actualTime2 += dt;
        transform().Translate(Vec3s::up * (200.f * dt), true);
        if (actualTime2 >= explotionTime) vexa::Destroy(&gameObject());
    }
}

}  // namespace pombo
