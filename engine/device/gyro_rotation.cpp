/*
 * Drives an object's local rotation from the gyroscope's attitude every frame, whether or not
 * enabling it succeeded.
 */
#include "engine/device/gyro_rotation.h"

#include "engine/core/engine.h"

namespace vexa {

void GyroRotation::Start() { gyroOn = Engine::current().input().gyro().SetEnabled(true); }

void GyroRotation::Update() { transform().SetLocalRotation(Engine::current().input().gyro().attitude() * correction); }

}  // namespace vexa
