#pragma once
// What the screen elements hand to the renderer: coloured, textured triangles, in the space of their
// canvas (screen pixels with the origin at the bottom-left for overlay and camera canvases, world units
// for world-space canvases), each batch with an optional screen clip from masks. The screen elements
// fill these in; the renderer draws them and knows nothing else of the elements.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"

namespace vexa {

class Canvas;

struct UiVertex {
    Vec3 position{0, 0, 0};
    Vec2 uv{0, 0};  // v = 0 at the bottom
    Rgba8 color{255, 255, 255, 255};
};

// A mask's shape: where its texture is at least half opaque.
struct UiMaskShape {
    TexturePtr texture;
    std::vector<UiVertex> triangles;
};
using UiMaskShapes = std::shared_ptr<const std::vector<UiMaskShape>>;

struct UiBatch {
    TexturePtr texture;                 // none: plain colour
    std::vector<UiVertex> triangles;    // three vertices per triangle
    std::optional<ClipRect> clip;       // screen pixels, top-left origin (as the painter takes it)
    UiMaskShapes masks;                 // screen canvases: shapes it shows only inside of, all of them
};

enum class CanvasSpace { Screen, World };

struct CanvasDrawList {
    const Canvas* canvas = nullptr;  // only compared and handed back, never looked into
    CanvasSpace space = CanvasSpace::Screen;
    int sortingOrder = 0;
    std::vector<UiBatch> batches;  // in drawing order, back to front
};

}  // namespace vexa
