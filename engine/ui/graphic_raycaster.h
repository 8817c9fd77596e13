#pragma once
// Pointer hits on screen elements, in the same order they are drawn.
#include <vector>

#include "engine/ui/pointer_event_data.h"

namespace vexa {

// Hits of graphics that take pointer hits under `screenPoint`. Elements of screen canvases go to
// `screenHits`, topmost first; elements of world canvases go to `worldHits` with their distance along
// the camera ray.
void RaycastGraphics(Vec2 screenPoint, std::vector<RaycastResult>& screenHits, std::vector<RaycastResult>& worldHits);

}  // namespace vexa
