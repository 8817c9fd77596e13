#pragma once
// The HUD pointer's picture, drawn in code: a fat coral arrow with round corners and a white rim,
// pointing up (the pointer turns it), kept in the shared picture cache.
#include "engine/render/texture.h"

namespace pombo::reziziv {

inline constexpr int kPointerArrowSize = 256;

vexa::TexturePtr PointerArrowPicture();

}  // namespace pombo::reziziv
