#pragma once
// Fades, locks or lets pointers through a whole branch of screen elements at once.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/ui/raycast_filter.h"

namespace vexa {

class GameObject;

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    float alpha = 1.f;           // multiplies the alpha of everything below (clamped to 0..1 when used)
    bool interactable = true;    // off: controls below do not react
    bool blocksRaycasts = true;  // off: pointers pass through everything below
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vec2) const override { return blocksRaycasts; }
    void DumpState(nlohmann::json& out) const override;

    // The product of the enabled groups' alphas on this object and above (up to one that ignores
    // its parents).
    static float AlphaOf(const GameObject& object);
    // False when an enabled group on this object or above is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace vexa
