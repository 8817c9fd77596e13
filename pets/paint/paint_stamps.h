#pragma once
// The painter's stamp masks, by brush index: 0 the airbrush's speckled spray, 1 the marker's round
// tip, 2..4 the special markers' star, heart and stripes. Made once and shared through the
// engine's picture cache.
#include "engine/render/texture.h"

namespace pombo::paint_stamps {

inline constexpr int kCount = 5;
vexa::TexturePtr Stamp(int brushIndex);

}  // namespace pombo::paint_stamps
