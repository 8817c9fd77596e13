#pragma once
// The bath brush's pictures, idle and scrubbing, drawn once.
#include "engine/render/sprite.h"

namespace pombo::bath_pictures {

vexa::SpritePtr BrushSprite(bool scrubbing);

}  // namespace pombo::bath_pictures
