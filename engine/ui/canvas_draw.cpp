// Turns the gathered canvas layers into draw lists, and draws the screen ones with a painter.
#include <cmath>
#include <unordered_map>

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"

namespace vexa {

namespace {
Rgba8 ToRgba8(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

bool SameClip(const std::optional<ClipRect>& a, const std::optional<ClipRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

// A canvas-space clip (bottom-left origin) as the painter takes it (top-left origin), grown to whole pixels.
ClipRect ToPainterClip(const Rect& r, float screenHeight) {
    int x0 = static_cast<int>(std::floor(r.xMin()));
    int x1 = static_cast<int>(std::ceil(r.xMax()));
    // The flip swaps the edges: the painter's top comes from yMax. On a screen 100 high, y from
    // 10.5 to 20.2 becomes rows 79 to 90, a height of 11.
    int y0 = static_cast<int>(std::floor(screenHeight - r.yMax()));
    int y1 = static_cast<int>(std::ceil(screenHeight - r.yMin()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Builds one layer's draw list in the constructor; Take moves it out, so it can be called once.
// Drawables are added in the layer's back-to-front order, and neighbours with the same texture,
// clip and masks share a batch.
class DrawListBuilder {
public:
    explicit DrawListBuilder(const UiCanvasLayer& layer)
        : screen_(layer.root->isScreenSpace()), screenHeight_(static_cast<float>(Screen::height())) {
        list_.canvas = layer.canvas;
        list_.space = screen_ ? CanvasSpace::Screen : CanvasSpace::World;
        list_.sortingOrder = layer.sortingOrder;
        // The scale comes from the root, since an override canvas inside it lives in the root's
        // units.
        context_.pixelsPerUnit = screen_ ? layer.root->scaleFactor() : 1.f;
        for (const UiDrawable& d : layer.drawables) Add(d);
    }
    CanvasDrawList Take() { return std::move(list_); }

private:
    void Add(const UiDrawable& d) {
        if (!d.visible || d.alpha <= 0.f) return;
        Color multiplier = d.graphic->tintColor();
        multiplier.a *= d.alpha;
        // The graphic's own color is not part of the multiplier, so its alpha is tested
        // separately.
        if (multiplier.a <= 0.f || d.graphic->color.a <= 0.f) return;
        std::optional<ClipRect> clip;
        if (screen_ && d.clip) {
            // Masks that do not overlap leave an empty clip, which hides the element altogether.
            if (d.clip->width <= 0 || d.clip->height <= 0) return;
            clip = ToPainterClip(*d.clip, screenHeight_);
        }
        mesh_.Clear();
        TexturePtr texture = d.graphic->PopulateMesh(mesh_, context_);
        if (mesh_.empty()) return;
        if (const MaterialPtr& material = d.graphic->material) {
            // A material's texture replaces the graphic's, and its color can bring the alpha down
            // to zero, hence the second alpha test.
            SurfaceLook look = MaterialEffects::Resolve(*material);
            multiplier = multiplier * look.color;
            if (look.texture) texture = look.texture;
            if (multiplier.a <= 0.f) return;
        }

        const Mat4& m = d.localToWorld;
        // Vertices go to scratch_ first, so that an element found to be outside its clip leaves no
        // trace in the list. The bounds start inverted, so the first vertex sets both.
        scratch_.clear();
        Vec2 lo(1e30f), hi(-1e30f);
        for (const UiMeshVertex& v : mesh_.vertices()) {
            Vec3 p(m * Vec4(v.position, 0.f, 1.f));
            lo = glm::min(lo, Vec2(p));
            hi = glm::max(hi, Vec2(p));
            scratch_.push_back(UiVertex{p, v.uv, ToRgba8(v.color * multiplier)});
        }
        // Entirely outside its mask: nothing to draw.
        if (screen_ && d.clip && (hi.x < d.clip->xMin() || lo.x > d.clip->xMax() || hi.y < d.clip->yMin() || lo.y > d.clip->yMax()))
            return;
        const UiMaskShapes masks = screen_ ? ShapesFor(d.shapeMasks) : nullptr;
        // Only the last batch can be extended. Joining an earlier one would change the paint
        // order, so textures A, B, A give three batches. Masks are compared by pointer, which
        // works because ShapesFor returns the same object for the same mask list.
        if (list_.batches.empty() || list_.batches.back().texture != texture || !SameClip(list_.batches.back().clip, clip) ||
            list_.batches.back().masks != masks)
            list_.batches.push_back(UiBatch{texture, {}, clip, masks});
        auto& out = list_.batches.back().triangles;
        out.insert(out.end(), scratch_.begin(), scratch_.end());
    }

    // The masks' shapes, made once for every element under the same masks.
    UiMaskShapes ShapesFor(const UiShapeMasks& masks) {
        if (!masks || masks->empty()) return nullptr;
        // The reference is to the map's own slot, so assigning to it at the end stores the result
        // for the next element.
        UiMaskShapes& shapes = shapes_[masks.get()];
        if (shapes) return shapes;
        auto made = std::make_shared<std::vector<UiMaskShape>>();
        for (const UiShapeMask& mask : *masks) {
            UiMaskShape shape;
            maskMesh_.Clear();
            shape.texture = mask.graphic->PopulateMesh(maskMesh_, context_);
            // Mask vertices are opaque white, so neither the graphic's color nor a group's fade
            // changes the shape; only position, uv and texture count.
            for (const UiMeshVertex& v : maskMesh_.vertices())
                shape.triangles.push_back(UiVertex{Vec3(mask.localToWorld * Vec4(v.position, 0.f, 1.f)), v.uv, {255, 255, 255, 255}});
            made->push_back(std::move(shape));
        }
        shapes = std::move(made);
        return shapes;
    }

    bool screen_;
    float screenHeight_;
    UiMeshContext context_;
    UiMesh mesh_;
    UiMesh maskMesh_;
    // Keyed by the address of the mask list. The layer's drawables keep those lists alive while
    // the constructor runs, so an address cannot be reused for another list.
    std::unordered_map<const void*, UiMaskShapes> shapes_;
    std::vector<UiVertex> scratch_;
    CanvasDrawList list_;
};
}  // namespace

std::vector<CanvasDrawList> CollectCanvasDrawLists() {
    std::vector<CanvasDrawList> lists;
    std::vector<UiCanvasLayer> layers = GatherCanvasLayers();
    // Taken after gathering, because GatherCanvasLayers fits the root canvases and EnsureLayout
    // does nothing while a freeze is held. From here on, rectangle queries made while meshes are
    // built use the layout just fitted.
    Canvas::LayoutFreeze freeze;
    for (const UiCanvasLayer& layer : layers) {
        CanvasDrawList list = DrawListBuilder(layer).Take();
        lists.push_back(std::move(list));
    }
    return lists;
}

void DrawScreenCanvases(Painter& painter, const std::vector<CanvasDrawList>& lists) {
    const float screenHeight = static_cast<float>(Screen::height());
    std::vector<PaintVertex> vertices;
    // Canvas positions have their origin at the bottom-left and the painter's at the top-left, so
    // y is flipped: on a screen 100 high, y 30 becomes 70.
    const auto toPainter = [screenHeight](const UiVertex& v) {
        return PaintVertex{{v.position.x, screenHeight - v.position.y}, v.color, v.uv};
    };
    // The mask set the painter currently holds, null for none. It carries over between batches and
    // lists, so the shapes are converted and sent only when the set changes.
    UiMaskShapes masked;
    std::vector<MaskShape> shapes;
    for (const CanvasDrawList& list : lists) {
        if (list.space != CanvasSpace::Screen) continue;
        for (const UiBatch& batch : list.batches) {
            if (batch.masks != masked) {
                masked = batch.masks;
                shapes.clear();
                if (masked)
                    for (const UiMaskShape& shape : *masked) {
                        MaskShape& out = shapes.emplace_back();
                        out.texture = shape.texture;
                        for (const UiVertex& v : shape.triangles) out.triangles.push_back(toPainter(v));
                    }
                // With no masks on the batch, shapes is empty here and this call clears the
                // previous ones.
                painter.SetMaskShapes(shapes);
            }
            vertices.clear();
            vertices.reserve(batch.triangles.size());
            for (const UiVertex& v : batch.triangles) vertices.push_back(toPainter(v));
            // Each push is matched by a pop after the draw, so a clip applies to its own batch
            // only.
            if (batch.clip) painter.PushClip(*batch.clip);
            painter.DrawTriangles(vertices, batch.texture);
            if (batch.clip) painter.PopClip();
        }
    }
    // Leaves the painter without masks, so that what is drawn next is not cut by the last batch's
    // shapes.
    if (masked) painter.SetMaskShapes({});
}

}  // namespace vexa
