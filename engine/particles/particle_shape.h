#pragma once
// Where a new particle starts and which way it flies, in the emitter's local space.
#include "engine/particles/particle_system.h"

namespace vexa {

struct ParticleSpawn {
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 1, 0};  // unit length
};

// The emit axis of the object as a local direction.
Vec3 EmitAxis(ParticleEmitAxis axis);
// Draws one start point and direction from the shape (the axis itself when the module is off).
ParticleSpawn SampleShape(const ParticleShapeModule& shape);

}  // namespace vexa
