#pragma once
// The screen elements' side of drawing: gathers every canvas into draw lists (the types are the
// renderer's, engine/render/canvas_batch.h) and draws the screen-space ones.
#include <vector>

#include "engine/render/canvas_batch.h"
#include "engine/render/painter.h"

namespace vexa {

// Every active canvas of the loaded scenes, back to front: world canvases, then camera canvases, then
// overlay canvases, each kind by sortingOrder. Elements hidden by alpha, empty texts and elements
// clipped away by masks are left out; colours carry the canvas groups' alphas and transition tints.
// Mask clips are given for screen canvases only.
std::vector<CanvasDrawList> CollectCanvasDrawLists();

// Draws the screen-space lists (the others are the renderer's) onto a painter whose frame is the
// logical screen.
void DrawScreenCanvases(Painter& painter, const std::vector<CanvasDrawList>& lists);

}  // namespace vexa
