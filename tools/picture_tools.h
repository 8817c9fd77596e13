#pragma once
// Small drawing helpers shared by the project's content tools: laying one picture over another and
// writing a centred line of text.
#include <string>

#include "engine/render/texture.h"

namespace pombo::tools {

// Draws `src` onto `dst` with its top-left corner at (x, y), blending by alpha.
void Blit(vexa::Texture& dst, const vexa::Texture& src, int x, int y);
// Bold text centred across the picture (wrapped to its width) around the row `centerY` from the top.
void DrawCentredText(vexa::Texture& canvas, const std::string& text, int pixelSize, vexa::Rgba8 color, int centerY);

}  // namespace pombo::tools
