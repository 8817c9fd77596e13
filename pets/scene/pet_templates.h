#pragma once
// The pets as the game's scenes make them: the bundled model with a paint canvas and a collider on its
// body (so it shows and keeps its painted skin), its soap bubbles and its sparkle.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"

namespace vexa {
class ParticleSystem;
}

namespace pombo::pet_templates {

// `scale`: the pet's own scale (the AR view stands it small on a printed picture).
vexa::Template Pet(int index, float scale = 1.f);
// A soft particle cloud, hidden until shown.
vexa::ParticleSystem& Particles(vexa::Transform& parent, const std::string& name, vexa::Vec3 at, vexa::Color color);

}  // namespace pombo::pet_templates
