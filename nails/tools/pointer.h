#pragma once
// Where the tools' pointer is and what it did this frame: the first finger on a phone, the mouse
// otherwise (the engine makes finger 0 mouse button 0 either way).
#include "engine/math/math.h"

namespace pombo::nails::pointer {

vexa::Vec2 Position();  // screen pixels, origin bottom-left
bool WentDown();
bool WentUp();

}  // namespace pombo::nails::pointer
