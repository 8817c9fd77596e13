#pragma once
// Lays out the active children of a rectangle: in a row, or in a grid that also sizes its own
// rectangle to fit its rows (so it can be the content of a vertical scroll view).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace vexa {

class RectTransform;

class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vec2 spacing{0, 0};
    // Runs every frame after the updates, so children added this frame are placed before drawing.
    void LateUpdate() override { Arrange(); }
    void Start() override { Arrange(); }
    virtual void Arrange() = 0;

protected:
    RectTransform& self() const;
    std::vector<RectTransform*> LaidOutChildren() const;
    static void PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size);
};

// Children side by side, each keeping its own size, centred as a row.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    void Arrange() override;
};

// Children in cells of one size, `columns` per row, rows centred, from the top.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    int columns = 2;
    bool fitHeightToRows = true;
    void Arrange() override;
};

}  // namespace vexa
