#pragma once
// The sticker sheet's pictures and the sticker's edit frame, drawn once in code (ProceduralCache) in
// the app's palette: round, bright and bold so they read on a small nail.
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace pombo::nails::sticker_pictures {

inline constexpr int kStickerSide = 256;

// The names of the stickers on the sheet, in sheet order.
const std::vector<std::string>& Names();
// The sticker of that name; a plain star for an unknown name.
vexa::SpritePtr Sticker(const std::string& name);

vexa::SpritePtr EditFrame();     // a dashed rounded frame shown round a sticker being edited
vexa::SpritePtr TurnButton();    // the mode button in turn mode: a round arrow
vexa::SpritePtr ScaleButton();   // the mode button in scale mode: arrows outwards
vexa::SpritePtr DeleteButton();  // a red disc with a white cross
vexa::SpritePtr SheetButton();   // the rounded card behind each sticker on the sheet

}  // namespace pombo::nails::sticker_pictures
