/*
 * Supplies the clip rectangle for a masked element and the matching test for pointer hits. The hit
 * test uses the element's real, possibly rotated rectangle, while the clip is the upright box
 * around its corners.
 */
#include "engine/ui/mask.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_json.h"

namespace vexa {

bool UiClipper::IsRaycastLocationValid(Vec2 screenPoint) const {
    // A switched-off clipper refuses no hits.
    if (!isActiveAndEnabled()) return true;
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint);
}

std::optional<Rect> UiClipper::ClipRectInCanvas() const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return std::nullopt;
    auto corners = rt->GetWorldCorners();
    // Starting from a real corner rather than zero keeps the origin out of the box. A square of
    // side 100 turned by 45 degrees gives a box about 141 wide.
    Vec2 lo(corners[0]), hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

void UiClipper::DumpState(nlohmann::json& out) const {
    if (auto r = ClipRectInCanvas()) out["clipRect"] = ui_json::RectJson(*r);
}

void Mask::DumpState(nlohmann::json& out) const {
    UiClipper::DumpState(out);
    out["showMaskGraphic"] = showMaskGraphic;
}

}  // namespace vexa
