/*
 * Assembles one sticker from code: a square screen element with its picture, its controllers, and
 * an edit frame carrying two buttons. StickerTemplate only pairs a name with the builder, so
 * nothing is made until that function is run with a parent. BuildSticker adds the components
 * first, because the frame's buttons call back into StickerController and NewControllerStricker.
 * Those callbacks hold refs that are tested on each press.
 */
#include "nails/stickers/sticker_template.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "nails/stickers/mouse_drag_rotate_scale_control_ui.h"
#include "nails/stickers/new_controller_stricker.h"
#include "nails/stickers/sticker_controller.h"
#include "nails/stickers/sticker_pictures.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {

namespace {

using vexa::Vec2;

// Anchors that make a kSide square in the middle of the parent, so that a sticker whose offsets are
// reset fills exactly them.
void AnchorSquare(vexa::RectTransform& rt, const vexa::Transform* parent) {
    // A parent that is not a RectTransform counts as having zero size and takes the fallback
    // below.
    const auto* pr = dynamic_cast<const vexa::RectTransform*>(parent);
    const vexa::Rect r = pr ? pr->rect() : vexa::Rect{};
    // Anchors are fractions of the parent, so half the side is divided by its width: 110 / 1100
    // gives 0.1 and anchors from 0.4 to 0.6, which is 220 pixels. The same 0.1 stands in when the
    // parent has no size yet, avoiding a division by zero.
    const float hx = r.width > 0 ? StickerLayout::kSide / 2 / r.width : 0.1f;
    const float hy = r.height > 0 ? StickerLayout::kSide / 2 / r.height : 0.1f;
    rt.SetAnchors({0.5f - hx, 0.5f - hy}, {0.5f + hx, 0.5f + hy});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}

vexa::GameObject& FrameButton(vexa::Transform& frame, const char* name, Vec2 corner, vexa::SpritePtr picture,
                              std::function<void()> onClick) {
    vexa::GameObject& go = kit::Rect(frame, name, kit::Place::At(corner, {0, 0}, Vec2(StickerLayout::kButtonSide)));
    kit::AddImage(go, vexa::Color::White(), std::move(picture));
    kit::AddButton(go, std::move(onClick));
    return go;
}

void BuildEditFrame(vexa::GameObject& sticker, StickerController& controller, NewControllerStricker& mover) {
    const float m = StickerLayout::kFrameMargin;
    // The margin is a fraction of the sticker, so the frame grows with it: 0.14 on each side of a
    // 220 pixel sticker makes a frame 281.6 pixels wide.
    vexa::GameObject& frame = kit::Rect(sticker.transform(), "EditFrame", {{-m, -m}, {1 + m, 1 + m}, {0, 0}, {0, 0}});
    auto& look = kit::AddImage(frame, vexa::Color::White(), sticker_pictures::EditFrame());
    // The frame covers the whole sticker, so it must let presses through to the sticker's own
    // button beneath.
    look.raycastTarget = false;
    vexa::Ref<NewControllerStricker> moverRef(mover);
    vexa::Ref<StickerController> controllerRef(controller);
    vexa::GameObject& mode = FrameButton(frame.transform(), "ChangeStatusObject", {1, 1}, sticker_pictures::TurnButton(),
                                         [moverRef] { if (moverRef) moverRef->ChangeStatusObject(); });
    FrameButton(frame.transform(), "DeleteSticker", {0, 1}, sticker_pictures::DeleteButton(),
                [controllerRef] { if (controllerRef) controllerRef->DeleteSticker(); });
    // The mover gets both pictures and the button's image so that it can show the current mode.
    // The button was built with the turn picture.
    mover.myRotButton = sticker_pictures::TurnButton();
    mover.myScaleButton = sticker_pictures::ScaleButton();
    mover.myImageRefButton = mode.GetComponent<vexa::Image>();
    frame.SetActive(false);
}

vexa::GameObject& BuildSticker(vexa::Transform* parent) {
    vexa::GameObject& go = vexa::GameObject::CreateWith<vexa::RectTransform>("Sticker", parent);
    AnchorSquare(*go.GetComponent<vexa::RectTransform>(), parent);
    // Only a starting picture.
    auto& image = kit::AddImage(go, vexa::Color::White(), sticker_pictures::Sticker("estrella"));
    image.preserveAspect = true;
    auto& controller = go.AddComponent<StickerController>();
    auto& mover = go.AddComponent<NewControllerStricker>();
    auto& wheel = go.AddComponent<Mouse_drag_rotate_scale_control_ui>();
    wheel.min_scale = StickerLayout::kWheelMinScale;
    wheel.max_scale = StickerLayout::kWheelMaxScale;
    // Off until editing starts; the controller reaches it through its gestures list.
    wheel.SetEnabled(false);
    controller.gestures = {vexa::Ref<vexa::Component>(&wheel)};
    kit::AddButton(go, [ref = vexa::Ref<StickerController>(controller)] { if (ref) ref->OnStickerPlay(); });
    BuildEditFrame(go, controller, mover);
    go.SetActive(false);
    return go;
}

}  // namespace

vexa::Template StickerTemplate() { return {"Sticker", BuildSticker}; }

}  // namespace pombo::nails
