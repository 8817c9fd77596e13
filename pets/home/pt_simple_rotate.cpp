/*
 * Scaling by the frame time makes a full turn take 36 seconds whatever the frame rate.
 */
#include "pets/home/pt_simple_rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace pombo {

void PT_SimpleRotate::Update() { transform().Rotate({0, kDegreesPerSecond * vexa::Time::deltaTime(), 0}); }

}  // namespace pombo
