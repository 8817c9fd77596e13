#pragma once
// A placed sticker's two-finger control: moved, turned and scaled while editing.
#include "engine/core/component.h"

namespace pombo::nails {

class NewControllerStricker : public vexa::Component {};

}  // namespace pombo::nails
