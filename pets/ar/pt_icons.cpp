/*
 * Scales the icon every frame by a curve read at its x position divided by the screen width, which
 * is taken once in Start; without a rect or a positive width the scale stays as it is.
 */
#include "pets/ar/pt_icons.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pombo {

void PT_Icons::Start() {
    if (!rect) rect = vexa::Ref<vexa::RectTransform>(GetComponent<vexa::RectTransform>());
    screenX = static_cast<float>(vexa::Screen::width());
}

void PT_Icons::ShowOnSprite() {
    if (auto* image = GetComponent<vexa::Image>(); image && OnSprite) image->sprite = OnSprite;
}

void PT_Icons::Update() {
    vexa::RectTransform* r = rect.get();
    if (!r || screenX <= 0) return;
    r->SetLocalScale(vexa::Vec3(curve.Evaluate(r->position().x / screenX)));
}

}  // namespace pombo
