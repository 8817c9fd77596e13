#pragma once
// Components that can refuse a pointer hit on their element or the elements below them (alpha tests,
// masks, canvas groups).
#include "engine/math/math.h"

namespace vexa {

class Component;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // `screenPoint` in screen pixels, origin bottom-left.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

}  // namespace vexa
