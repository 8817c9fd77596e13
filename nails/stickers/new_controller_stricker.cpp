/*
 * Edits a sticker by touch: one finger moves it, and two fingers scale or turn it depending on the
 * current mode. Update passes each frame on by finger count, and does so just while the sticker is
 * being edited. ChangeStatusObject flips the mode and its button picture.
 */
#include "nails/stickers/new_controller_stricker.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "nails/stickers/sticker_controller.h"

namespace pombo::nails {

namespace {
const vexa::Input& In() { return vexa::Engine::current().input(); }
}  // namespace

void NewControllerStricker::Awake() { BindMessage("ChangeStatusObject", [this] { ChangeStatusObject(); }); }

bool NewControllerStricker::BeingEdited() const {
    const auto* controller = GetComponent<StickerController>();
    // Without a StickerController on the same object the sticker counts as being edited.
    return !controller || controller->isCheck;
}

void NewControllerStricker::Update() {
    const int count = In().touchCount();
    if (count != 1) tracking_ = false;
    if (!BeingEdited()) {
        // Forgets the touch too, so a finger held while editing is switched on again can't move
        // the sticker from an old start.
        tracking_ = false;
        return;
    }
    if (count == 1) OneFinger();
    else if (count == 2) TwoFingers();
}

void NewControllerStricker::OneFinger() {
    const vexa::Touch& t = In().GetTouch(0);
    if (t.phase == vexa::TouchPhase::Began) {
        touchStartPosition = t.position;
        objectStartPosition = transform().position();
        tracking_ = true;
    } else if (t.phase == vexa::TouchPhase::Moved && tracking_) {
        // Only after its own touch-down: a finger left over from two would otherwise jump the sticker.
        const vexa::Vec2 way = t.position - touchStartPosition;
        // Measured from the touch-down, so no error builds up: touch (100, 200) to (130, 180)
        // takes a sticker from (300, 400) to (330, 380).
        transform().SetPosition(objectStartPosition + vexa::Vec3(way, 0.f));
    }
}

void NewControllerStricker::TwoFingers() {
    const vexa::Touch& a = In().GetTouch(0);
    const vexa::Touch& b = In().GetTouch(1);
    if (a.phase != vexa::TouchPhase::Moved && b.phase != vexa::TouchPhase::Moved) return;
    // Where the fingers were before this movement, worked out from their deltas, so no state is
    // kept between frames.
    const vexa::Vec2 pa = a.position - a.deltaPosition, pb = b.position - b.deltaPosition;
    if (isScaling) {
        // Added, not multiplied: fingers going from 200 to 210 apart at a speed of 0.01 take a
        // scale of 1 to 1.1.
        const float change = (glm::distance(a.position, b.position) - glm::distance(pa, pb)) * scalingSpeed;
        const vexa::Vec3 s = transform().localScale();
        transform().SetLocalScale({s.x + change, s.y + change, s.z});
    } else {
        transform().Rotate({0.f, 0.f, TurnBetween(pb - pa, b.position - a.position) * rotationSpeed});
    }
}

float NewControllerStricker::TurnBetween(vexa::Vec2 before, vexa::Vec2 now) {
    constexpr float kDegrees = 180.f / 3.14159265358979f;
    float turn = (std::atan2(now.y, now.x) - std::atan2(before.y, before.x)) * kDegrees;
    // Across the ±180° line the raw difference is nearly a whole turn the wrong way.
    if (turn > 180.f) turn -= 360.f;
    // From 170° to -170° the raw difference is -340, which becomes 20. The result lies above -180
    // and up to 180.
    if (turn <= -180.f) turn += 360.f;
    return turn;
}

void NewControllerStricker::ChangeStatusObject() {
    isScaling = !isScaling;
    // The mode changes even when there is no button picture to update.
    if (myImageRefButton) myImageRefButton->sprite = isScaling ? myScaleButton : myRotButton;
}

void NewControllerStricker::DumpState(nlohmann::json& out) const {
    out["isScaling"] = isScaling;
    out["editing"] = BeingEdited();
}

}  // namespace pombo::nails
