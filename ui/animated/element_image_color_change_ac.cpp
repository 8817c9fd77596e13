/*
 * Writes each blended colour to the object's image, which is looked up on every call and added
 * when the lookup finds none.
 */
#include "ui/animated/element_image_color_change_ac.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace pombo {

vexa::Image& ElementImageColorChangeAC::Image() {
    if (auto* image = GetComponent<vexa::Image>()) return *image;
    return gameObject().AddComponent<vexa::Image>();
}

void ElementImageColorChangeAC::ApplyValue(const vexa::Color& color) { Image().color = color; }

}  // namespace pombo
