/*
 * Answers which canvas an element belongs to by walking up the transforms, and fits a screen-space
 * root canvas to the screen. DesiredLayout works out the size, scale and centre from the screen
 * and the CanvasScaler; EnsureLayout writes them to the transform only when Matches finds a
 * difference. scaleFactor reads DesiredLayout too, so it is right even before the transform has
 * been fitted.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_json.h"

namespace vexa {

namespace {
// A disabled or destroyed canvas counts as absent, so the walks below pass through it to the next
// one up.
bool UsableCanvas(const Canvas* c) { return c && c->enabled() && !c->destroyed(); }

const char* RenderModeName(RenderMode m) {
    switch (m) {
        case RenderMode::ScreenSpaceOverlay: return "ScreenSpaceOverlay";
        case RenderMode::ScreenSpaceCamera: return "ScreenSpaceCamera";
        case RenderMode::WorldSpace: return "WorldSpace";
    }
    return "?";
}
}  // namespace

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); UsableCanvas(c)) return c;
    return nullptr;
}

// The nearest override ends the walk; without one, `last` is overwritten on the way up and ends as
// the outermost usable canvas. With A above B above an element, B is returned if it overrides
// sorting, otherwise A.
Canvas* Canvas::SortingCanvasOf(const GameObject& object) {
    Canvas* last = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); UsableCanvas(c)) {
            if (c->overrideSorting) return c;
            last = c;
        }
    return last;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (UsableCanvas(t->gameObject().GetComponent<Canvas>())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); UsableCanvas(c)) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    if (!isScreenSpace()) return 1.f;
    // Recurses once at most: the canvas rootCanvas returns has no usable canvas above it. If that
    // root is a world canvas, the result is 1.
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    return DesiredLayout().scale;
}

Canvas::Layout Canvas::DesiredLayout() const {
    Layout l;
    Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    l.scale = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : baseScaleFactor;
    // The negated test also catches NaN. Zero, negative and infinite scales become 1 as well,
    // which keeps the division below usable.
    if (!(l.scale > 0.f) || !std::isfinite(l.scale)) l.scale = 1.f;
    l.size = screen / l.scale;
    l.center = screen * 0.5f;
    return l;
}

bool Canvas::Matches(const Layout& l) const {
    // Under a parent the placement goes through a matrix inverse, so compare loosely.
    auto near = [](Vec3 a, Vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-3f))); };
    const Transform& t = transform();
    if (!near(t.position(), Vec3(l.center, 0.f)) || !near(t.lossyScale(), Vec3(l.scale))) return false;
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    if (std::abs(glm::dot(t.rotation(), QuatIdentity())) < 0.99999f) return false;
    if (auto* rt = dynamic_cast<const RectTransform*>(&t))
        return rt->sizeDelta() == l.size && rt->pivot() == Vec2(0.5f) && rt->anchorMin() == rt->anchorMax();
    return appliedSize_ == l.size;
}

void Canvas::EnsureLayout() {
    // laying_ keeps the writes below from starting a second fit of the same canvas.
    if (frozen_ > 0 || laying_ || !isScreenSpace() || !isRootCanvas()) return;
    Layout l = DesiredLayout();
    if (Matches(l)) return;
    laying_ = true;
    Transform& t = transform();
    RectTransform::KeepChildLayout(t, [&] {
        if (auto* rt = dynamic_cast<RectTransform*>(&t)) rt->DriveAsCanvas(l.size);
        appliedSize_ = l.size;
        t.SetRotation(QuatIdentity());
        Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1.f);
        // The world scale has to come out as l.scale, so the parent's scale is divided out: a
        // scale of 2 under a parent scaled by 4 gives a local 0.5. The lower bound avoids dividing
        // by zero.
        t.SetLocalScale(Vec3(l.scale) / glm::max(parentScale, Vec3(1e-6f)));
        t.SetPosition(Vec3(l.center, 0.f));
    });
    laying_ = false;
}

Rect Canvas::localRect() const {
    if (auto* rt = dynamic_cast<const RectTransform*>(&transform())) return rt->rect();
    return {-appliedSize_.x * 0.5f, -appliedSize_.y * 0.5f, appliedSize_.x, appliedSize_.y};
}

void Canvas::DumpState(nlohmann::json& out) const {
    out["renderMode"] = RenderModeName(renderMode);
    out["sortingOrder"] = sortingOrder;
    out["overrideSorting"] = overrideSorting;
    out["scaleFactor"] = scaleFactor();
    Rect r = localRect();
    out["size"] = ui_json::Vec(r.size());
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    const float wRatio = screen.x / referenceResolution.x;
    const float hRatio = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps the halfway point fair between a doubling and a halving.
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // For a 2160x1920 screen and a 1080x1920 reference the ratios are 2 and 1, and a match
            // of 0.5 gives 2^0.5, about 1.41.
            return std::exp2(Mathf::LerpUnclamped(std::log2(wRatio), std::log2(hRatio), m));
        }
        // The smaller ratio leaves the canvas at least as large as the reference on both axes;
        // Shrink's larger one leaves it at most as large. With ratios 2 and 1, Expand gives 1 and
        // Shrink 2.
        case ScreenMatchMode::Expand: return std::min(wRatio, hRatio);
        case ScreenMatchMode::Shrink: return std::max(wRatio, hRatio);
    }
    return 1.f;
}

void CanvasScaler::DumpState(nlohmann::json& out) const {
    out["uiScaleMode"] = uiScaleMode == ScaleMode::ConstantPixelSize ? "ConstantPixelSize" : "ScaleWithScreenSize";
    out["referenceResolution"] = ui_json::Vec(referenceResolution);
    out["matchWidthOrHeight"] = matchWidthOrHeight;
}

}  // namespace vexa
