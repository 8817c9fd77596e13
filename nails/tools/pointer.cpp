/*
 * Reads the engine's input afresh on each call and keeps no state, so every tool asking in a frame
 * works from the same source.
 */
#include "nails/tools/pointer.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace pombo::nails::pointer {

vexa::Vec2 Position() {
    const vexa::Input& input = vexa::Engine::current().input();
    return input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
}

bool WentDown() { return vexa::Engine::current().input().GetMouseButtonDown(0); }
bool WentUp() { return vexa::Engine::current().input().GetMouseButtonUp(0); }

}  // namespace pombo::nails::pointer
