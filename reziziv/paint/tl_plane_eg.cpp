/*
 * Turns the first collision into one burst and the removal of planeParent, or of this object when
 * none is set.
 */
#include "reziziv/paint/tl_plane_eg.h"

namespace pombo {

using namespace vexa;

void TL_PlaneEG::OnCollisionEnter(Collision&) {
    if (exploded_) return;
    exploded_ = true;
    if (explode) Instantiate(explode, transform().position(), QuatIdentity());
    Destroy(planeParent ? planeParent.get() : &gameObject());
}

}  // namespace pombo
