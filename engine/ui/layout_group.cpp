/*
 * Computes where each laid-out child goes and writes it into the child's anchors, pivot, size and
 * position. Both arrangers take their list from LaidOutChildren, work out top-left corners
 * measured from the parent's top-left, and hand them to PlaceChild. Since y points up, places
 * further down have more negative y.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace vexa {

RectTransform& LayoutGroup::self() const { return static_cast<RectTransform&>(transform()); }

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().destroyQueued() && child->isRect())
            out.push_back(static_cast<RectTransform*>(child));
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size) {
    // Anchored at the parent's top-left corner, so positions do not depend on the parent's size.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetPivot({0.5f, 0.5f});
    child.SetSizeDelta(size);
    // The position is that of the centred pivot: a top-left of (10, -20) with size (100, 40) gives
    // (60, -40).
    child.SetAnchoredPosition({topLeft.x + size.x * 0.5f, topLeft.y - size.y * 0.5f});
}

void HorizontalLayoutGroup::Arrange() {
    auto children = LaidOutChildren();
    if (children.empty()) return;
    float total = 0;
    for (auto* c : children) total += c->sizeDelta().x;
    // One gap fewer than children; the return on an empty list keeps this unsigned subtraction
    // from wrapping.
    total += spacing.x * static_cast<float>(children.size() - 1);
    Rect r = self().rect();
    // The free width is split evenly: two children of 100 with spacing 20 in a width of 300
    // without padding take 220 and start at 40. A row wider than the space sticks out equally on
    // both sides.
    float x = paddingLeft + (r.width - paddingLeft - paddingRight - total) * 0.5f;
    for (auto* c : children) {
        Vec2 size = c->sizeDelta();
        float y = -paddingTop - (r.height - paddingTop - paddingBottom - size.y) * 0.5f;
        PlaceChild(*c, {x, y}, size);
        x += size.x + spacing.x;
    }
}

void GridLayoutGroup::Arrange() {
    auto children = LaidOutChildren();
    const int cols = std::max(1, columns);
    // Division rounded up: 5 children in 2 columns give (5 + 1) / 2 = 3 rows, and none give 0.
    const int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
    if (fitHeightToRows) {
        float height = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        if (self().sizeDelta().y != height || self().anchorMin().y != self().anchorMax().y) {
            Vec2 anchorMin = self().anchorMin(), anchorMax = self().anchorMax();
            // With both vertical anchors on the parent's top edge, sizeDelta.y is the full height,
            // and the top pivot makes the grid grow downwards.
            self().SetAnchors({anchorMin.x, 1}, {anchorMax.x, 1});
            self().SetPivot({self().pivot().x, 1});
            self().SetSizeDelta({self().sizeDelta().x, height});
        }
    }
    Rect r = self().rect();
    for (size_t i = 0; i < children.size(); ++i) {
        int row = static_cast<int>(i) / cols;
        int col = static_cast<int>(i) % cols;
        // The last row may be short and is centred by its own width: with 5 children in 2 columns,
        // row 2 holds min(2, 5 - 4) = 1.
        int inRow = std::min(cols, static_cast<int>(children.size()) - row * cols);
        float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
        float x0 = paddingLeft + (r.width - paddingLeft - paddingRight - rowWidth) * 0.5f;
        Vec2 topLeft{x0 + col * (cellSize.x + spacing.x), -paddingTop - row * (cellSize.y + spacing.y)};
        PlaceChild(*children[i], topLeft, cellSize);
    }
}

}  // namespace vexa
