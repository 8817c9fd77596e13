/*
 * Turns vectors, colours and rectangles into flat JSON arrays without names, so readers depend on
 * the position of each component; a rectangle is x, y, width, height.
 */
#pragma once
// Small helpers for the screen elements' scene-dump entries.
#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace vexa::ui_json {

inline nlohmann::json Vec(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
inline nlohmann::json Vec(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
inline nlohmann::json Rgba(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
inline nlohmann::json RectJson(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }

}  // namespace vexa::ui_json
