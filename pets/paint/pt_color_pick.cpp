/*
 * Makes one palette entry the active colour: the painter gets its colour and brush, the screen
 * controller returns to painting, the palette notes the index, and the entry is lifted. The three
 * are reached through their shared instances and skipped when absent. An entry without a colour
 * only opens a message.
 */
#include "pets/paint/pt_color_pick.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "pets/home/pt_ui_manager.h"
#include "pets/paint/pt_paint_ui.h"
#include "pets/paint/pt_painter.h"
#include "pets/tutorial/pt_home_tutorials.h"

namespace pombo {

void PT_ColorPick::SetColor(vexa::Color newColor, int newColorIndex, int newBrushIndex, bool actualColor) {
    color = newColor;
    colorIndex = newColorIndex;
    brushIndex = newBrushIndex;
    for (const auto& image : img)
        if (vexa::Image* i = image.get()) i->color = color;
    // Comes last because PickColor reads the fields stored above.
    if (actualColor) PickColor();
}

void PT_ColorPick::PickColor() { Pick(brushIndex, colorIndex); }

// One index serves as both brush and palette position, while PickColor keeps the two apart.
void PT_ColorPick::PickSpecial(int index) { Pick(index, index); }

void PT_ColorPick::Pick(int brush, int paletteIndex) {
    if (!hasColor) {
        if (PT_UIManager* ui = PT_UIManager::instance.get()) ui->ShowMMmesage();
        return;
    }
    if (PT_Painter* painter = PT_Painter::instance.get()) painter->ChangeBrushColor(color, this, brush);
    if (PT_UIManager* ui = PT_UIManager::instance.get()) ui->MarkerCLick();
    if (PT_PaintUI* palette = PT_PaintUI::instance.get()) palette->SetlPainterIndex(paletteIndex);
    MoveTop();
}

void PT_ColorPick::NullColor() {
    hasColor = false;
    if (nullImg) nullImg->SetActive(true);
}

void PT_ColorPick::MoveTop() {
    // itsUp makes repeated picks lift the entry only once.
    if (itsUp || !container) return;
    itsUp = true;
    // The local rotation turns the lift into the parent's space, so a tilted entry rises along its
    // own up direction.
    container->SetLocalPosition(container->localPosition() + container->localRotation() * vexa::Vec3(0, kLift, 0));
}

void PT_ColorPick::MoveBot() {
    if (!itsUp || !container) return;
    itsUp = false;
    // Takes back the same offset, which restores the old place as long as the rotation has not
    // changed since the lift.
    container->SetLocalPosition(container->localPosition() - container->localRotation() * vexa::Vec3(0, kLift, 0));
}

void PT_ColorPick::ShowTutorialPlumonDefault() {
    vexa::Log::Message("no deberia de hacer esto..?");
    if (PT_HomeTutorials* tutorials = PT_HomeTutorials::instance.get()) tutorials->StartTutorialHand();
}

}  // namespace pombo
