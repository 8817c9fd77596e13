/*
 * Passes each blended colour to the material, or does nothing without one.
 */
#include "ui/animated/element_material_color_change_ac.h"

namespace pombo {

void ElementMaterialColorChangeAC::ApplyValue(const vexa::Color& color) {
    if (material) material->SetColor(color);
}

}  // namespace pombo
