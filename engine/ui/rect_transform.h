#pragma once
// The placement of a screen element: a rectangle positioned by anchors in its parent's rectangle.
//
// The anchors are two normalised points of the parent's rectangle; sizeDelta is how much bigger the
// rectangle is than the area between them; anchoredPosition is where the pivot sits relative to the
// anchors' reference point. The rectangle is in the element's own local space (the pivot at the origin),
// so the transform's local position stays the pivot's place in the parent's local space. A root
// rectangle under a Canvas takes the canvas's size.
//
// The transform's local position is what is stored: anchoredPosition is read from it, and a change of
// the rectangle (size, anchors, pivot, or a canvas resize) keeps the children's anchored positions.
#include <array>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

class Canvas;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    bool isRect() const override { return true; }
    // Not keeping the world placement keeps the anchored position in the new parent instead.
    void SetParent(Transform* parent, bool worldPositionStays = true) override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec3 anchoredPosition3D() const;
    Vec2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vec2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    // Anchor and pivot changes keep anchoredPosition and sizeDelta (the rectangle moves), as they do
    // in the editor's script API.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetSizeDelta(Vec2 v);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPosition3D(Vec3 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the rectangle `size` long along the axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, `size` long along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In local space: the pivot is at the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;

    // The parent's rectangle in the parent's local space: a RectTransform parent's rect, a canvas's
    // area, or an empty rectangle at the origin.
    Rect parentRect() const;

    void DumpState(nlohmann::json& out) const override;

    // ---- used by canvases ----
    // Runs `change` (which may resize `parent`'s rectangle) and then puts every rectangle below
    // `parent` back at its anchored position.
    static void KeepChildLayout(Transform& parent, const std::function<void()>& change);
    // Sets the rectangle of a canvas's own transform: centred pivot, fixed size.
    void DriveAsCanvas(Vec2 size);
    // A rectangle nobody has asked about yet still sits at the origin of its parent; this puts it at
    // its anchors (anchoredPosition zero) unless its position was set through the plain transform.
    void EnsurePlaced() const;

private:
    Vec2 size() const;
    Vec2 parentSize() const;
    Vec2 AnchorReference() const;  // where anchoredPosition is measured from, in the parent's space
    void ChangeKeepingPosition(const std::function<void()>& change);
    void ApplyAnchoredPosition(Vec2 v);
    void EnsureCanvasLayout() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.f, 100.f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable bool placed_ = false;
};

}  // namespace vexa
