#pragma once
// Pictures of the marker maker's screens, composed from the procedural shapes and the bundled font:
// the tutorial cards and the marker drawing shown on the naming screen and in the box.
#include <string>

#include "engine/render/sprite.h"

namespace pombo::mm_pictures {

// The tutorial card the scene opens with (squeeze a bottle), then the ones the filling stage asks for.
enum class TutorialStep { Mixing, FillTube, CarryToMarker, NameMarker };

vexa::SpritePtr Tutorial(TutorialStep step);
// The caption written on a tutorial card.
std::string TutorialCaption(TutorialStep step);

inline constexpr int kTutorialWidth = 800;
inline constexpr int kTutorialHeight = 560;

}  // namespace pombo::mm_pictures
