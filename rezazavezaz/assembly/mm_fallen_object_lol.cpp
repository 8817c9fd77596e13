/*
 * Checks the object's world height every frame and moves it back to kReturnPoint once it is at or
 * below kFloorY.
 */
#include "rezazavezaz/assembly/mm_fallen_object_lol.h"

#include "engine/core/game_object.h"
#include "engine/physics2d/rigidbody2d.h"

namespace pombo {

using namespace vexa;

void MM_FallenObjectLOL::Start() { body_ = GetComponent<Rigidbody2D>(); }

void MM_FallenObjectLOL::Update() {
    Vec3 p = transform().position();
    if (p.y > kFloorY) return;
    // Without this the object would keep its falling speed after the move.
    if (Rigidbody2D* body = body_.get()) body->SetVelocity({0, 0});
    // Keeps z, so the object's depth stays the same.
    transform().SetPosition({kReturnPoint.x, kReturnPoint.y, p.z});
    transform().SetRotation(Quat{1, 0, 0, 0});
}

}  // namespace pombo
