#pragma once
// Every drawn screen element of the loaded scenes, grouped by the canvas that sorts it and ordered
// back to front: world canvases, then camera canvases, then overlay canvases, each kind by sortingOrder
// and then in the order the scenes hold them; inside a canvas, parents before children and earlier
// siblings before later ones. Drawing and pointer hits both read this one order.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace vexa {

class Canvas;
class Graphic;

// A Mask's graphic, whose shape (its texture's alpha) clips what lies under the mask.
struct UiShapeMask {
    const Graphic* graphic = nullptr;
    Mat4 localToWorld{1.f};
};
using UiShapeMasks = std::shared_ptr<const std::vector<UiShapeMask>>;

struct UiDrawable {
    Graphic* graphic = nullptr;
    float alpha = 1.f;         // the canvas groups' product
    std::optional<Rect> clip;  // from masks above, in the canvas's space
    bool visible = true;       // false for a mask's own hidden graphic (it still takes hits)
    Mat4 localToWorld{1.f};    // the graphic's transform, as it was when gathered
    UiShapeMasks shapeMasks;   // the Masks above, outermost first; none: only `clip`
};

struct UiCanvasLayer {
    Canvas* canvas = nullptr;  // the canvas that sorts this layer (a root or an override canvas)
    Canvas* root = nullptr;
    int sortingOrder = 0;
    std::vector<UiDrawable> drawables;  // back to front
};

std::vector<UiCanvasLayer> GatherCanvasLayers();

}  // namespace vexa
