/*
 * Combines the enabled canvas groups from an object upwards into one alpha or one interaction
 * answer; both queries share ForEachGroupUp and differ in their visitor.
 */
#include "engine/ui/canvas_group.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace vexa {

namespace {
template <class Visit>
void ForEachGroupUp(const GameObject& object, Visit&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The group is visited before its flag is checked, so one that ignores its parents
            // still counts itself.
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1.f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        // Returning false stops the walk at the first locked group. Without groups, interaction is
        // allowed.
        return allowed;
    });
    return allowed;
}

void CanvasGroup::DumpState(nlohmann::json& out) const {
    out["alpha"] = alpha;
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
    out["ignoreParentGroups"] = ignoreParentGroups;
}

}  // namespace vexa
