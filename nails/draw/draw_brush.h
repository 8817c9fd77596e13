#pragma once
// The "Brush" template a drawing canvas copies when it is given none: a round, soft-edged white dot on
// a screen element (tinted by the brush colour), taking no pointer hits.
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace pombo::nails {

inline constexpr const char* kBrushTemplateName = "Brush";

vexa::Template BrushTemplate();
vexa::SpritePtr RoundBrushSprite();

}  // namespace pombo::nails
