/*
 * Builds the default brush: a UI element whose image is a white disc, drawn procedurally and
 * fetched through the shared cache.
 */
#include "nails/draw/draw_brush.h"

#include "engine/render/procedural.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pombo::nails {

namespace {
// Big enough to stay smooth at the largest brush the studio offers.
constexpr int kBrushPictureSide = 128;
}  // namespace

// The shape is a function-local static, so every call asks the cache for the same disc.
vexa::SpritePtr RoundBrushSprite() {
    static const vexa::DiscShape shape{kBrushPictureSide, vexa::palette::kWhite, {}};
    return vexa::Sprite::FromTexture(vexa::ProceduralCache::Shared().Get(shape), "nails:brush-round");
}

vexa::Template BrushTemplate() {
    return {kBrushTemplateName, [](vexa::Transform* parent) -> vexa::GameObject& {
                vexa::GameObject& go = vexa::GameObject::CreateWith<vexa::RectTransform>(kBrushTemplateName, parent);
                auto& image = go.AddComponent<vexa::Image>();
                image.sprite = RoundBrushSprite();
                // With raycasts off, the brush under the pointer never hides the surface from hit
                // tests.
                image.raycastTarget = false;
                return go;
            }};
}

}  // namespace pombo::nails
