/*
 * Keeps the list of enabled renderers current. all() returns that live list by reference, so
 * enabling or disabling one while looping over it can break the loop.
 */
#include "engine/render/renderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/render_system_registry.h"

namespace vexa {

void Renderer::OnEnable() { EnabledRegistry<Renderer>::instance().Add(this); }
void Renderer::OnDisable() { EnabledRegistry<Renderer>::instance().Remove(this); }
const std::vector<Renderer*>& Renderer::all() { return EnabledRegistry<Renderer>::instance().items(); }

void Renderer::DumpSortingOrder(nlohmann::json& out) const { out["sortingOrder"] = sortingOrder_; }

}  // namespace vexa
