/*
 * Collects the graphics of the loaded scenes into one layer per root or override canvas, then
 * sorts the layers back to front. Walk goes depth first and passes its WalkState by value, so a
 * change of alpha, clip, masks or matrix reaches only the branch below. EnterCanvas opens the
 * layers, and the walk appends drawables to whichever one its state points at.
 */
#include "engine/ui/canvas_layers.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kind.h"

namespace vexa {

namespace {
int ModeRank(const Canvas& root) {
    switch (root.renderMode) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

struct WalkState {
    // An index rather than a pointer, since adding a layer can move the others in memory.
    int layer = -1;  // index into the layers, -1 outside any canvas
    float alpha = 1.f;
    std::optional<Rect> clip;
    UiShapeMasks shapeMasks;
    Mat4 parentToWorld{1.f};
};

Mat4 LocalMatrix(const Transform& t) {
    return glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) * glm::scale(Mat4(1.f), t.localScale());
}

// Copies the list instead of appending to it, because siblings and drawables already gathered
// share the one above.
UiShapeMasks WithMask(const UiShapeMasks& above, UiShapeMask mask) {
    auto masks = std::make_shared<std::vector<UiShapeMask>>(above ? *above : std::vector<UiShapeMask>{});
    masks->push_back(mask);
    return masks;
}

class LayerGatherer {
public:
    std::vector<UiCanvasLayer> layers;

    void Walk(const GameObject& go, WalkState state) {
        if (!go.activeInHierarchy()) return;
        uint8_t kinds = kUiNone;
        Canvas* canvas = nullptr;
        for (const auto& c : go.components()) {
            if (c->destroyed() || !c->enabled()) continue;
            uint8_t kind = UiKindOf(*c);
            kinds |= kind;
            if ((kind & kUiCanvas) && !canvas) canvas = static_cast<Canvas*>(c.get());
        }
        if (canvas) state = EnterCanvas(*canvas, go, state);  // may refit the canvas's transform
        // Outside a canvas graphics are not gathered, but a canvas may still sit further down.
        if (state.layer < 0) {
            for (Transform* child : go.transform().children()) Walk(child->gameObject(), state);
            return;
        }
        if (go.transform().isRect()) static_cast<const RectTransform&>(go.transform()).EnsurePlaced();
        // Read only after the canvas has been fitted and EnsurePlaced has run, or the matrix could
        // hold an outdated placement.
        const Mat4 toWorld = state.parentToWorld * LocalMatrix(go.transform());
        state.parentToWorld = toWorld;

        // Kept apart from `state` because a mask limits its children, not its own object's
        // graphic, which is still gathered with the clip and masks from above.
        std::optional<Rect> childClip = state.clip;
        UiShapeMasks childMasks = state.shapeMasks;
        bool hideOwnGraphic = false;
        if (kinds & (kUiCanvasGroup | kUiClipper)) {
            for (const auto& c : go.components()) {
                if (c->destroyed() || !c->enabled()) continue;
                uint8_t kind = UiKindOf(*c);
                if (kind & kUiCanvasGroup) {
                    auto* group = static_cast<CanvasGroup*>(c.get());
                    float a = Mathf::Clamp01(group->alpha);
                    // Under an alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 if it ignores its
                    // parents.
                    state.alpha = group->ignoreParentGroups ? a : state.alpha * a;
                } else if (kind & kUiClipper) {
                    auto* clipper = static_cast<UiClipper*>(c.get());
                    std::optional<Rect> own = clipper->ClipRectInCanvas();
                    if (own) childClip = childClip ? childClip->Intersect(*own) : *own;
                    if (kind & kUiMask) {
                        if (!static_cast<Mask*>(clipper)->showMaskGraphic) hideOwnGraphic = true;
                        // Without an enabled graphic the mask has no shape to add, and only its
                        // rectangle clips.
                        if (const Graphic* shape = go.GetComponent<Graphic>(); shape && shape->enabled())
                            childMasks = WithMask(state.shapeMasks, {shape, toWorld});
                    }
                }
            }
        }
        if (kinds & kUiGraphic) {
            for (const auto& c : go.components()) {
                if (c->destroyed() || !c->enabled() || !(UiKindOf(*c) & kUiGraphic)) continue;
                layers[static_cast<size_t>(state.layer)].drawables.push_back(
                    {static_cast<Graphic*>(c.get()), state.alpha, state.clip, !hideOwnGraphic, toWorld, state.shapeMasks});
            }
        }
        state.clip = childClip;
        state.shapeMasks = childMasks;
        for (Transform* child : go.transform().children()) Walk(child->gameObject(), state);
    }

private:
    WalkState EnterCanvas(Canvas& canvas, const GameObject& go, WalkState state) {
        // A nested canvas without its own sorting adds to the outer layer.
        if (state.layer >= 0 && !canvas.overrideSorting) return state;
        UiCanvasLayer layer;
        layer.canvas = &canvas;
        if (state.layer < 0) {
            layer.root = &canvas;
            canvas.EnsureLayout();
            const Transform* parent = go.transform().parent();
            // Walk tracks neither matrix nor groups outside a canvas, so a root canvas fetches
            // both from its parent. The canvas's own group is left out here because Walk
            // multiplies it in afterwards.
            state.parentToWorld = parent ? parent->localToWorldMatrix() : Mat4(1.f);
            state.alpha = parent ? CanvasGroup::AlphaOf(parent->gameObject()) : 1.f;
            state.clip.reset();
            state.shapeMasks.reset();
        } else {
            // An override canvas changes only the layer; alpha, clip, masks and matrix carry on
            // from the outer canvas.
            layer.root = layers[static_cast<size_t>(state.layer)].root;
        }
        layer.sortingOrder = canvas.sortingOrder;
        layers.push_back(std::move(layer));
        state.layer = static_cast<int>(layers.size()) - 1;
        return state;
    }
};
}  // namespace

std::vector<UiCanvasLayer> GatherCanvasLayers() {
    LayerGatherer gatherer;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return {};
    std::vector<Scene*> scenes = engine->loadedScenes();
    // Added last, so on equal rank and order its canvases come in front of the other scenes'.
    scenes.push_back(&engine->persistentScene());
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects()) gatherer.Walk(*root, WalkState{});
    // The sort must be stable, as ties keep the order of the walk. Rank comes from the root, so an
    // override canvas stays among the canvases of its root's mode whatever its own renderMode
    // says.
    std::stable_sort(gatherer.layers.begin(), gatherer.layers.end(), [](const UiCanvasLayer& a, const UiCanvasLayer& b) {
        int ra = ModeRank(*a.root), rb = ModeRank(*b.root);
        if (ra != rb) return ra < rb;
        return a.sortingOrder < b.sortingOrder;
    });
    // A member of a local is not moved implicitly on return, so without std::move the layers would
    // be copied.
    return std::move(gatherer.layers);
}

}  // namespace vexa
