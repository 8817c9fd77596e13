/*
 * Carries a model round this object's position and spins its propeller.
 */
#include "reziziv/paint/tl_plane.h"

#include "engine/core/time.h"

namespace pombo {

using namespace vexa;

void TL_Plane::Update() {
    const float dt = Time::deltaTime();
    if (Transform* mesh = planeMesh.get()) {
        const Quat turn = AngleAxis(speed * dt, Vec3s::down);
        const Vec3 centre = transform().position();
        // Turning the offset keeps the radius constant; the same turn on the rotation keeps the
        // model's heading in step with the circle.
        mesh->SetPosition(centre + turn * (mesh->position() - centre));
        mesh->SetRotation(turn * mesh->rotation());
    }
    if (Transform* propeller = propeler.get()) propeller->Rotate({0, 0, kPropellerSpeed * dt});
}

}  // namespace pombo
