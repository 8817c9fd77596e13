/*
 * Implements what drawn elements share: a tint that fades over time and the check of hit filters
 * up the parent chain. A fade is stored as two colours, a start time and a duration, and tintColor
 * works out the present value when asked, so nothing has to run per frame. A new fade begins from
 * that present value.
 */
#include "engine/ui/graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_json.h"
#include "engine/ui/ui_kind.h"

namespace vexa {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

float Graphic::Now(bool realTime) {
    // Without a running engine the clock reads 0.
    Engine* e = Engine::currentOrNull();
    if (!e) return 0.f;
    return realTime ? e->time().unscaledTime : e->time().time;
}

Color Graphic::tintColor() const {
    if (tint_.duration <= 0.f) return tint_.to;
    // A fade started at 1.0 lasting 0.2 seconds is halfway at 1.1. The clock must be the one that
    // gave the start time, hence the stored realTime flag.
    float t = (Now(tint_.realTime) - tint_.start) / tint_.duration;
    return Color::Lerp(tint_.from, tint_.to, t);
}

void Graphic::SetTintColor(Color tint) { tint_ = TintFade{tint, tint, 0.f, 0.f, true}; }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    Color current = tintColor();
    Color to = current;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    // Both tests are needed: in the middle of a fade the present tint can equal the new goal while
    // still heading for another colour.
    if (to == current && tint_.to == to) return;
    tint_ = TintFade{current, to, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool lastLevel = false;
        for (const auto& c : t->gameObject().components()) {
            if (c->destroyed()) continue;
            const uint8_t kind = UiKindOf(*c);
            // The flag ends the climb after this object, so the remaining filters beside the
            // canvas are still asked.
            if ((kind & kUiCanvas) && c->enabled() && static_cast<const Canvas*>(c.get())->overrideSorting) lastLevel = true;
            if (!(kind & kUiRaycastFilter)) continue;
            if (kind & kUiCanvasGroup) {
                auto* group = static_cast<const CanvasGroup*>(c.get());
                if (!group->enabled() || ignoreParentGroups) continue;
                // The group that sets this is still asked itself; groups met later are skipped,
                // but other kinds of filter are not.
                if (group->ignoreParentGroups) ignoreParentGroups = true;
            }
            if (!dynamic_cast<const ICanvasRaycastFilter*>(c.get())->IsRaycastLocationValid(screenPoint)) return false;
        }
        if (lastLevel) break;
    }
    return true;
}

void Graphic::DumpState(nlohmann::json& out) const {
    out["color"] = ui_json::Rgba(color);
    Color tint = tintColor();
    if (tint != Color::White()) out["tint"] = ui_json::Rgba(tint);
    out["raycastTarget"] = raycastTarget;
    if (material) out["material"] = material->name().empty() ? material->shader() : material->name();
}

}  // namespace vexa
