/*
 * Fires one projectile per entry in pellets, each turned from the muzzle toward its own random
 * rotation. Awake sizes that list, so a later change to pelletCount alone has no effect. Each
 * projectile goes through Fire, so a burst of five adds five to shots_.
 */
#include "reziziv/weapons/tl_arma_sticker.h"

#include "engine/core/random.h"
#include "engine/physics3d/rigidbody.h"
#include "reziziv/common/shooter_random.h"
#include "reziziv/paint/tl_sticker.h"

namespace pombo {

using namespace vexa;

// A negative count must become 0 before the cast, or it would turn into a huge size.
void TL_ArmaSticker::Awake() { pellets.assign(static_cast<size_t>(std::max(0, pelletCount)), QuatIdentity()); }

void TL_ArmaSticker::Spread(bool noGravity) {
    if (audioS && shootSound) audioS->PlayOneShot(shootSound);
    for (Quat& pellet : pellets) pellet = reziziv::RandomRotation();
    for (const Quat& pellet : pellets) {
        GameObject* shot = Fire(MuzzleRotation());
        if (!shot) return;
        // With spreadAngle 10, a random rotation 90 degrees away tilts the shot by 10.
        shot->transform().SetRotation(RotateTowards(MuzzleRotation(), pellet, spreadAngle));
        if (auto* rb = shot->GetComponent<Rigidbody>()) {
            if (noGravity) rb->SetUseGravity(false);
            rb->SetVelocity(shot->transform().forward() * fireSpeed);
        }
        if (auto* sticker = shot->GetComponent<TL_Sticker>(); sticker && !images.empty())
            sticker->ChangeSticker(images[static_cast<size_t>(Random::Range(0, static_cast<int>(images.size())))]);
    }
}

}  // namespace pombo
