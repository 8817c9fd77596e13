/*
 * Derives an element's rectangle from its parent's rectangle, its anchors, its size delta and its
 * pivot, and converts between the anchored position and the stored local position. Sizes are
 * worked out on request by walking up the parents, so nothing has to be refreshed when a parent
 * changes size. Stored local positions do go stale then, so the setters that alter a rectangle
 * read the anchored positions first, make the change, and write them back against the new
 * reference points.
 */
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_json.h"

namespace vexa {

namespace {
// A child's rectangle changes with its parent's only when its anchors are apart on some axis; only
// then can its own children move.
bool Stretches(const RectTransform& rt) { return rt.anchorMin() != rt.anchorMax(); }

struct SavedPosition {
    RectTransform* rect;
    Vec2 anchoredPosition;
};

// Reading the position also places a child that was not placed yet, while the old rectangle still
// holds. A child that is not a rectangle is skipped together with everything under it.
void SaveBelow(const Transform& parent, std::vector<SavedPosition>& out) {
    for (Transform* child : parent.children()) {
        if (!child->isRect()) continue;
        auto* rt = static_cast<RectTransform*>(child);
        out.push_back({rt, rt->anchoredPosition()});
        if (Stretches(*rt)) SaveBelow(*rt, out);
    }
}
}  // namespace

// The positions must be read before the change, as they are measured against the current
// rectangle. With a centred parent 200 wide, a child anchored to the right edge at -10 has local x
// 100 - 10 = 90; once the parent is 300 wide, it is rewritten to 150 - 10 = 140.
void RectTransform::KeepChildLayout(Transform& parent, const std::function<void()>& change) {
    std::vector<SavedPosition> saved;
    SaveBelow(parent, saved);
    change();
    for (const SavedPosition& s : saved) s.rect->ApplyAnchoredPosition(s.anchoredPosition);
}

void RectTransform::EnsureCanvasLayout() const {
    if (Canvas::layoutFrozen()) return;
    // A canvas on this same object may set this rectangle's size, so its layout has to run before
    // sizeDelta_ is read.
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) canvas->EnsureLayout();
}

Rect RectTransform::parentRect() const {
    Transform* p = parent();
    if (!p) return {};
    if (p->isRect()) return static_cast<const RectTransform*>(p)->rect();
    if (Canvas* canvas = p->gameObject().GetComponent<Canvas>()) {
        canvas->EnsureLayout();
        return canvas->localRect();
    }
    // With no rectangle above, the anchors have no area to span and the size is sizeDelta alone.
    return {};
}

Vec2 RectTransform::parentSize() const { return parentRect().size(); }

Vec2 RectTransform::size() const {
    EnsureCanvasLayout();
    // Anchors at 0 and 1 in a parent 400 wide with a size delta of -20 give 380; anchors that
    // coincide give the size delta itself.
    return parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    // The reference lies between the anchors at the pivot's fraction. Anchors 0.2 and 0.6 with
    // pivot 0.5 give 0.4, which in a parent running from -50 to 50 is -10.
    Vec2 normalized = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * normalized;
}

void RectTransform::EnsurePlaced() const {
    if (placed_) return;
    // Set first, so that a call coming back here while the parent's rectangle is worked out
    // returns at once.
    placed_ = true;
    // A new element sits at its anchors. A position given through the plain transform first is kept.
    Vec3 p = localPosition();
    if (p.x == 0.f && p.y == 0.f) {
        Vec2 ref = AnchorReference();
        const_cast<RectTransform*>(this)->SetLocalPosition(Vec3(ref, p.z));
    }
}

Vec2 RectTransform::anchoredPosition() const {
    EnsurePlaced();
    return Vec2(localPosition()) - AnchorReference();
}

Vec3 RectTransform::anchoredPosition3D() const { return Vec3(anchoredPosition(), localPosition().z); }

void RectTransform::ApplyAnchoredPosition(Vec2 v) {
    placed_ = true;
    Vec2 ref = AnchorReference();
    SetLocalPosition(Vec3(ref + v, localPosition().z));
}

void RectTransform::SetAnchoredPosition(Vec2 v) { ApplyAnchoredPosition(v); }

void RectTransform::SetParent(Transform* newParent, bool worldPositionStays) {
    // An element not yet placed takes its anchors in whichever parent it ends up in.
    if (worldPositionStays || !placed_) {
        Transform::SetParent(newParent, worldPositionStays);
        return;
    }
    // Read while the old parent still defines the reference point; after the move the same local
    // position would give another value.
    const Vec2 own = anchoredPosition();
    KeepChildLayout(*this, [&] { Transform::SetParent(newParent, false); });
    if (parent() == newParent) ApplyAnchoredPosition(own);  // a refused move (a cycle) changes nothing
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    ApplyAnchoredPosition(Vec2(v));
    Vec3 p = localPosition();
    SetLocalPosition(Vec3(p.x, p.y, v.z));
}

void RectTransform::ChangeKeepingPosition(const std::function<void()>& change) {
    // Anchors and pivot also move this element's own reference point, so its own position is saved
    // and restored along with those below it.
    Vec2 own = anchoredPosition();
    KeepChildLayout(*this, change);
    ApplyAnchoredPosition(own);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    ChangeKeepingPosition([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    ChangeKeepingPosition([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    ChangeKeepingPosition([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    ChangeKeepingPosition([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    EnsurePlaced();
    // The size plays no part in this element's own reference point, so only the children need
    // their positions kept.
    KeepChildLayout(*this, [&] { sizeDelta_ = v; });
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    // The upper-right corner stays put while the lower-left moves. With size 100, pivot 0.5 and
    // position 0, going from -50 to -30 gives an offset of 20: the size becomes 80 and the
    // position 10, so the right edge is still at 10 + 40 = 50.
    Vec2 offset = v - offsetMin();
    Vec2 position = anchoredPosition() + offset * (Vec2(1.f) - pivot_);
    KeepChildLayout(*this, [&] { sizeDelta_ -= offset; });
    ApplyAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    // The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
    // offset, and not at all when the pivot is 0. It is worked out before the size changes.
    Vec2 position = anchoredPosition() + offset * pivot_;
    KeepChildLayout(*this, [&] { sizeDelta_ += offset; });
    ApplyAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const int i = static_cast<int>(axis);
    Vec2 d = sizeDelta_;
    // Takes off what the anchors already span: for a length of 300 in a parent of 400 with anchors
    // 0.25 and 0.75, the delta is 300 - 200 = 100.
    d[i] = value - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.f : 0.f;
    Vec2 aMin = anchorMin_, aMax = anchorMax_, d = sizeDelta_;
    // Anchors that meet on this axis make sizeDelta the whole length. The other axis keeps its
    // anchors, size and anchored position.
    aMin[axis] = aMax[axis] = anchor;
    d[axis] = value;
    SetAnchors(aMin, aMax);
    SetSizeDelta(d);
    Vec2 p = anchoredPosition();
    // Inwards is negative from the top or right edge. An inset of 10 and length of 50 with pivot
    // 0.5 give -10 - 25 = -35 there, and 10 + 25 = 35 from the left or bottom.
    p[axis] = fromEnd ? -inset - value * (1.f - pivot_[axis]) : inset + value * pivot_[axis];
    SetAnchoredPosition(p);
}

// Writes the fields directly, without restoring the positions of the children; a caller that wants
// those kept has to run this inside KeepChildLayout. Marking it placed stops EnsurePlaced from
// moving it later.
void RectTransform::DriveAsCanvas(Vec2 s) {
    placed_ = true;
    anchorMin_ = anchorMax_ = Vec2(0.f);
    pivot_ = Vec2(0.5f);
    sizeDelta_ = s;
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vec3(r.xMin(), r.yMin(), 0), Vec3(r.xMin(), r.yMax(), 0), Vec3(r.xMax(), r.yMax(), 0),
            Vec3(r.xMax(), r.yMin(), 0)};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // Placing can change the local position, so it has to come before the matrix is read.
    EnsurePlaced();
    std::array<Vec3, 4> corners = GetLocalCorners();
    Mat4 m = localToWorldMatrix();
    for (Vec3& c : corners) c = Vec3(m * Vec4(c, 1.f));
    return corners;
}

void RectTransform::DumpState(nlohmann::json& out) const {
    out["anchoredPosition"] = ui_json::Vec(anchoredPosition());
    out["sizeDelta"] = ui_json::Vec(sizeDelta_);
    out["anchorMin"] = ui_json::Vec(anchorMin_);
    out["anchorMax"] = ui_json::Vec(anchorMax_);
    out["pivot"] = ui_json::Vec(pivot_);
    Rect r = rect();
    out["rect"] = {r.x, r.y, r.width, r.height};
}

}  // namespace vexa
