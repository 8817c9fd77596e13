/*
 * Each frame puts the cursor under the pointer, picks its mirroring from where it now stands, then
 * handles a press or a release. A press shows the brush picture and plays a sound chosen by object
 * name; a release hides the picture and pulses the tool's button.
 */
#include "nails/tools/brush_controller.h"

#include "engine/core/screen.h"
#include "nails/common/uni_sounds.h"
#include "nails/tools/pointer.h"
#include "ui/animated/element_scale_ac.h"

namespace pombo::nails {

void BrushController::Start() {
    if (Brocha) Brocha->SetEnabled(false);
}

float BrushController::MirrorFor(float screenX) {
    // Halved as integers, so width 1081 gives 540; a cursor exactly on the middle counts as left.
    const int half = vexa::Screen::width() / 2;
    return screenX > static_cast<float>(half) ? 2.f : -2.f;
}

vexa::Vec2 BrushController::ScreenPosition() const {
    const vexa::Vec3 at = transform().position();
    if (myCamera) return vexa::Vec2(myCamera->WorldToScreenPoint(at));
    return {at.x, at.y};
}

void BrushController::Update() {
    const vexa::Vec2 at = pointer::Position();
    transform().SetPosition({at.x, at.y, transform().position().z});
    // Must follow SetPosition, since ScreenPosition reads the position just set.
    transform().SetLocalScale({MirrorFor(ScreenPosition().x), 2.f, 1.f});
    if (pointer::WentDown()) Press();
    else if (pointer::WentUp()) Release();
}

void BrushController::Press() {
    const std::string& n = name();
    if (n == kVarnishName || n == kDecoratorName) {
        if (Brocha) Brocha->SetEnabled(true);
    }
    if (!mySounds) return;
    if (n == kVarnishName) mySounds->PainterSound();
    else if (n == kDecoratorName) mySounds->DecoratedSound();
    else mySounds->ShanySound();
}

void BrushController::Release() {
    if (Brocha) Brocha->SetEnabled(false);
    if (BrushButton)
        if (auto* pulse = BrushButton->GetComponent<ElementScaleAC>()) pulse->Play();
}

}  // namespace pombo::nails
