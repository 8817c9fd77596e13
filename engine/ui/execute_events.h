#pragma once
// Delivery of events to the handler components of an object. Handlers may destroy objects (their own
// included) while an event is delivered: each handler is held by a weak handle and skipped once gone.
#include <vector>

#include "engine/core/game_object.h"

namespace vexa::ExecuteEvents {

template <class Handler>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// Calls `method` on every active handler on `go`; false when there was none.
template <class Handler, class Data>
bool Execute(GameObject* go, Data& data, void (Handler::*method)(Data&)) {
    if (!go || go->destroyed()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<Handler*>(c)->*method)(data);
    }
    return !targets.empty();
}

// The object itself or the nearest parent with an active handler.
template <class Handler>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Delivers to the nearest handler at or above `go`; the object that took it, or null.
template <class Handler, class Data>
GameObject* ExecuteHierarchy(GameObject* go, Data& data, void (Handler::*method)(Data&)) {
    GameObject* target = GetEventHandler<Handler>(go);
    if (!target) return nullptr;
    Ref<GameObject> keep(target);
    Execute<Handler>(target, data, method);
    return keep.get();
}

}  // namespace vexa::ExecuteEvents
