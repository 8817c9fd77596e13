/*
 * Turns a button's own look into brush settings. A message selects which property of the Image on
 * the same object, its colour, height or sprite, goes to the drawing canvas. Undo is passed on
 * without needing an image.
 */
#include "nails/draw/change_brush_settings.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "nails/draw/draw_script.h"

namespace pombo::nails {

void ChangeBrushSettings::Awake() {
    BindMessage("ChangeBrushColor", [this] { ChangeBrushColor(); });
    BindMessage("ChangeBrushSize", [this] { ChangeBrushSize(); });
    BindMessage("ChangeBrushShape", [this] { ChangeBrushShape(); });
    BindMessage("Undo", [this] { Undo(); });
}

void ChangeBrushSettings::Start() { myImage_ = GetComponent<vexa::Image>(); }

// A press before the first frame still finds the button's image.
vexa::Image* ChangeBrushSettings::Own() {
    if (!myImage_) myImage_ = GetComponent<vexa::Image>();
    return myImage_.get();
}

// An assigned canvas wins over the shared one. The result can be null, so callers test it.
DrawScript* ChangeBrushSettings::Target() const { return canvas ? canvas.get() : DrawScript::drawScript.get(); }

void ChangeBrushSettings::ChangeBrushColor() {
    if (DrawScript* target = Target(); target && Own()) target->SetBrushColor(Own()->color);
}

void ChangeBrushSettings::ChangeBrushSize() {
    // The button's height becomes the brush size, cut to a whole number: 24.9 gives 24.
    if (DrawScript* target = Target(); target && Own())
        target->SetBrushSize(static_cast<int>(Own()->rectTransform()->rect().height));
}

void ChangeBrushSettings::ChangeBrushShape() {
    if (DrawScript* target = Target(); target && Own()) target->SetBrushShape(Own()->sprite);
}

void ChangeBrushSettings::Undo() {
    if (DrawScript* target = Target()) target->Undo();
}

}  // namespace pombo::nails
