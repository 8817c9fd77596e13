/*
 * Holds the operations that the nail studio's buttons and animation events call: popups, tool
 * cursors, drawing canvases, colour rows, stickers and the final picture. Most act at once on
 * objects bound from outside and pass over those that are missing. Anything that takes time runs
 * as a sequence. The chosen colour and the active stroke are remembered in separate fields, so
 * that either can change first and the Refresh methods then bring the stroke's tint up to date.
 */
#include "nails/studio/manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "nails/common/uni_sounds.h"
#include "nails/draw/draw_script.h"
#include "nails/share/share_emoji.h"
#include "nails/stickers/new_controller_stricker.h"
#include "nails/tools/brush_controller.h"
#include "nails/tools/lima_controller.h"
#include "services/additive_scene_switch.h"
#include "services/scene_addresses.h"

namespace pombo::nails {

using vexa::Ref;
using vexa::Wait;

namespace {

// Colours count from 0 but strokes count from 1, so stroke k sits at index k - 1 in its array.
bool InColours(int i) { return i >= 0 && i < manager::kColours; }
bool IsStroke(int k) { return k >= 1 && k <= manager::kStrokes; }

void SetPicture(const Ref<vexa::GameObject>& object, const vexa::SpritePtr& picture) {
    if (!object) return;
    if (auto* image = object->GetComponent<vexa::Image>()) image->sprite = picture;
}

ElementScaleAC* ScaleOf(const Ref<vexa::GameObject>& object) { return object ? object->GetComponent<ElementScaleAC>() : nullptr; }

}  // namespace

void manager::Awake() {
    vexa::Prefs::SetString(kGameKey, kGameName);
    // Animation events and scene bindings reach the operations that take no argument by name.
    BindMessage("ReturnToMainMenu", [this] { ReturnToMainMenu(); });
    BindMessage("Restart", [this] { Restart(); });
    BindMessage("onDisableAllStickers", [this] { onDisableAllStickers(); });
    BindMessage("onDisableAllInteractiveStickers", [this] { onDisableAllInteractiveStickers(); });
}

void manager::Restart() { AdditiveSceneSwitch::LoadSingleByAddress(scenes::kNailStudio); }

void manager::ReturnToMainMenu() { StartSequence(ReturnSequence(), "ReturnToMainMenu"); }

vexa::Sequence manager::ReturnSequence() {
    vexa::Log::Message("Regresando normal sin mandar metrica boton cerrar VIRA");
    // Yields each frame until the load is done, which keeps this sequence holding the operation
    // meanwhile.
    auto op = vexa::Engine::current().LoadSceneAsync(scenes::kMenuBuildPosition, vexa::LoadSceneMode::Single);
    while (!op->isDone()) co_await vexa::NextFrame();
}

// ---- popups ----

void manager::ShowPopup(const ScalePopup& p) {
    if (!p.popup) return;
    // The scales must be set before activation, because the element starts playing from them as
    // soon as it becomes active.
    p.popup->startScale = {0, 0, 0};
    p.popup->targetScale = {1, 1, 1};
    // The element starts by itself on activation and grows the popup from zero.
    p.popup->gameObject().SetActive(true);
    p.popup->transform().SetLocalScale({0, 0, 0});
    // The background appears at once here, whereas ShowAnimated holds it back until the popup has
    // grown.
    if (p.background) p.background->SetEnabled(true);
}

void manager::StartHide(const ScalePopup& p) { StartSequence(Hide(p)); }

// Takes the popup by value because the sequence outlives the call that started it.
vexa::Sequence manager::Hide(ScalePopup p) {
    if (!p.popup) co_return;
    p.popup->startScale = {1, 1, 1};
    p.popup->targetScale = {0, 0, 0};
    // Reset comes before Play so that a popup which has already played runs again from its start.
    p.popup->Reset();
    p.popup->Play();
    co_await Wait(p.popup->duration);
    if (p.background) p.background->SetEnabled(false);
    // Tested again because the popup may have been destroyed during the wait. It is deactivated
    // only after the shrink has had its full duration, or the animation would be cut off.
    if (p.popup) p.popup->gameObject().SetActive(false);
}

// Unlike ShowPopup, it restarts the animation explicitly after activation, so it also replays for
// a popup that was already active.
vexa::Sequence manager::ShowAnimated(ScalePopup p) {
    if (!p.popup) co_return;
    p.popup->gameObject().SetActive(true);
    p.popup->startScale = {0, 0, 0};
    p.popup->targetScale = {1, 1, 1};
    p.popup->Reset();
    p.popup->Play();
    co_await Wait(p.popup->duration);
    if (p.background) p.background->SetEnabled(true);
}

void manager::onAnimButtonLima() { StartSequence(Pulse(buttonLimaRect)); }

vexa::Sequence manager::Pulse(Ref<ElementScaleAC> element) {
    if (!element) co_return;
    element->Play();
    co_await Wait(element->duration);
}

// ---- cursors ----

void manager::OnLima() {
    if (!LimaRef) return;
    LimaRef->SetActive(true);
    // OffLima disables the controller as well as the object, so activating the object alone would
    // not bring the tool back to work.
    if (auto* file = LimaRef->GetComponent<LimaController>()) file->SetEnabled(true);
}

void manager::OffLima() {
    if (!LimaRef) return;
    LimaRef->SetActive(false);
    if (auto* file = LimaRef->GetComponent<LimaController>()) file->SetEnabled(false);
    // The image is switched off too, and OnLima does not switch it on again.
    if (auto* image = LimaRef->GetComponent<vexa::Image>()) image->SetEnabled(false);
}

void manager::TakeOut(const Ref<vexa::GameObject>& cursor) {
    if (!cursor) return;
    cursor->SetActive(true);
    if (auto* brush = cursor->GetComponent<BrushController>()) brush->SetEnabled(true);
}

void manager::PutAway(const Ref<vexa::GameObject>& cursor, const Ref<vexa::GameObject>& button) {
    if (cursor) {
        cursor->SetActive(false);
        if (auto* brush = cursor->GetComponent<BrushController>()) brush->SetEnabled(false);
        if (auto* image = cursor->GetComponent<vexa::Image>()) image->SetEnabled(false);
    }
    // The tool's button comes back even when the cursor itself is missing.
    if (button) button->SetActive(true);
}

// ---- canvases ----

void manager::SetDrawing(int canvas, bool on) {
    // The canvas number indexes the array unchecked, so callers must pass one within its size; an
    // empty slot is ignored.
    if (DrawScript* d = myDrawScript[static_cast<size_t>(canvas)].get()) d->SetEnabled(on);
}

void manager::Undo(int canvas) {
    if (DrawScript* d = myDrawScript[static_cast<size_t>(canvas)].get()) d->Undo();
}

void manager::SetWhite(int canvas) {
    if (DrawScript* d = myDrawScript[static_cast<size_t>(canvas)].get()) d->SetBrushColor(vexa::Color::White());
}

void manager::forceChangeColor() {
    // bColor follows the brush, so a stroke tinted afterwards turns white as well. Only canvas 0
    // is changed.
    bColor = vexa::Color::White();
    SetWhite(0);
}

// ---- rows ----

void manager::HighlightRow(const std::array<Ref<vexa::GameObject>, kColours>& row, const std::array<vexa::SpritePtr, kColours>& on,
                           const std::array<vexa::SpritePtr, kColours>& off, int chosen) {
    for (int i = 0; i < kColours; ++i) {
        const auto& button = row[static_cast<size_t>(i)];
        ElementScaleAC* pulse = ScaleOf(button);
        // Every pulse is stopped, the chosen one included, so the previous choice does not go on
        // pulsing beside the new one.
        if (pulse) pulse->Stop();
        if (i == chosen) {
            SetPicture(button, on[static_cast<size_t>(i)]);
            if (pulse) {
                pulse->Reset();  // a fresh pulse from its start
                pulse->Play();
            }
        } else {
            SetPicture(button, off[static_cast<size_t>(i)]);
        }
    }
}

void manager::MoveSelector(const std::array<Ref<ElementRectMoveAC>, kColours>& row, int chosen) {
    for (int i = 0; i < kColours; ++i) {
        ElementRectMoveAC* mark = row[static_cast<size_t>(i)].get();
        if (!mark) continue;
        // All marks stop first, then the chosen one alone restarts from its beginning.
        mark->Stop();
        if (i == chosen) {
            mark->Reset();
            mark->Play();
        }
    }
}

// Whitens every stroke but the numbered one, which takes the tint: number 1 colours strokes[0]. A
// null tint leaves that stroke's colour as it is while the others still turn white.
void manager::TintStrokes(const std::array<Ref<vexa::Image>, kStrokes>& strokes, int number, const vexa::Color* tint) {
    for (int k = 1; k <= kStrokes; ++k) {
        vexa::Image* stroke = strokes[static_cast<size_t>(k - 1)].get();
        if (!stroke) continue;
        if (k != number) stroke->color = vexa::Color::White();
        else if (tint) stroke->color = *tint;
    }
}

void manager::ChangeColor(int index) {
    if (!InColours(index)) return;
    // Set before the brush and kept for the strokes, which are not retinted here;
    // RefreshStrokeColorBarniz does that for the active one.
    bColor = kVarnishColours[static_cast<size_t>(index)];
    if (myDrawScript[0]) myDrawScript[0]->SetBrushColor(bColor);
    HighlightRow(barniz, barnizOn, barnizOff, index);
}

void manager::AsignColorUseStroke(int index) {
    // Stored even when it is not a stroke number. Such a value leaves the tints alone and makes
    // later refreshes do nothing, until a real stroke is chosen.
    CheckWasStrokeIsActiveBarniz = index;
    if (IsStroke(index)) TintStrokes(strokeBarniz, index, &bColor);
}

// Recolours just the remembered stroke after a colour change; the others were already whitened
// when it was chosen.
void manager::RefreshStrokeColorBarniz() {
    const int k = CheckWasStrokeIsActiveBarniz;
    if (!IsStroke(k)) return;
    if (vexa::Image* stroke = strokeBarniz[static_cast<size_t>(k - 1)].get()) stroke->color = bColor;
}

void manager::ChangeSelectorAnimHerramienta(int index) {
    if (!InColours(index)) return;
    MoveSelector(selector, index);
    // Remembered as an index into strokeColorHer, which the two methods below read. An index out
    // of range returns earlier and keeps the former colour.
    ColorHerActive = index;
}

void manager::AsignColorUseStrokeHer(int index) {
    CheckWasStrokeIsActiveHerramienta = index;
    if (!IsStroke(index)) return;
    // A stroke can be chosen before any colour. The null tint then keeps its present colour, and
    // the table is not read with a bad index.
    const bool known = InColours(ColorHerActive);
    TintStrokes(strokeHer, index, known ? &strokeColorHer[static_cast<size_t>(ColorHerActive)] : nullptr);
}

void manager::RefreshStrokeColorHer() {
    const int k = CheckWasStrokeIsActiveHerramienta;
    if (!IsStroke(k) || !InColours(ColorHerActive)) return;
    if (vexa::Image* stroke = strokeHer[static_cast<size_t>(k - 1)].get()) stroke->color = strokeColorHer[static_cast<size_t>(ColorHerActive)];
}

void manager::ChangeButtonAnimBrillos(int index) {
    if (InColours(index)) HighlightRow(brillos, brillosOn, brillosOff, index);
}

void manager::ChangeSelectorAnimBrillos(int index) {
    if (InColours(index)) MoveSelector(selectorB, index);
}

void manager::changeHand() {
    // The flag flips even without a hand image, so the next picture depends on the number of
    // calls: true shows handRight, false handLeft.
    isCheck = !isCheck;
    if (hand) hand->sprite = isCheck ? handRight : handLeft;
}

// ---- stickers ----

void manager::onShowPopUpStickersMenu() {
    if (menuStickers) menuStickers->Play("AnimMenuStickersOpen");
}

void manager::onHidePopUpStickersMenu() {
    if (menuStickers) menuStickers->Play("AnimMenuStickersClose");
}

void manager::ForEachSticker(const std::function<void(vexa::GameObject&)>& act) {
    // Matches are gathered first and acted on afterwards, so an action that changes the object
    // tree cannot disturb the walk through it. Objects already queued for destruction are left
    // out.
    std::vector<vexa::GameObject*> found;
    for (vexa::Scene* scene : vexa::Engine::current().loadedScenes())
        for (vexa::GameObject* root : scene->GetRootGameObjects())
            root->VisitTree([&](const vexa::GameObject& g) {
                if (g.name() == kStickerName && !g.destroyQueued()) found.push_back(const_cast<vexa::GameObject*>(&g));
                return true;
            });
    for (vexa::GameObject* sticker : found) act(*sticker);
}

void manager::onDisableAllStickers() {
    ForEachSticker([](vexa::GameObject& sticker) {
        // Relies on the edit frame being the sticker's first child, as the template builds it;
        // another child placed before it would be hidden instead.
        if (sticker.transform().childCount() > 0) sticker.transform().GetChild(0)->gameObject().SetActive(false);
        if (auto* control = sticker.GetComponent<NewControllerStricker>()) control->SetEnabled(false);
    });
}

void manager::onDisableAllInteractiveStickers() {
    ForEachSticker([](vexa::GameObject& sticker) {
        // With its button off, a sticker can no longer be pressed to switch editing; its picture
        // stays visible.
        if (auto* button = sticker.GetComponent<vexa::Button>()) button->SetEnabled(false);
    });
}

// A blink already running is replaced, so that one stop always ends the blinking.
void manager::EnabledAnimTutorialSticker() {
    DisabledAnimTutorialSticker();
    blink_ = StartSequence(Blink(), "TutorialStickerBlink");
}

void manager::DisabledAnimTutorialSticker() {
    if (blink_) StopSequence(blink_);
    // Clearing the handle makes a second call harmless and lets the next start begin with none.
    blink_ = {};
}

// Alternates the picture with its first child: the child shows for one wait while the picture is
// off, then they swap. It loops until stopped from outside or until the picture is gone.
vexa::Sequence manager::Blink() {
    for (;;) {
        vexa::Image* picture = tutorialScaleSticker.get();
        if (!picture) co_return;
        vexa::Transform& t = picture->transform();
        picture->SetEnabled(false);
        if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(true);
        co_await Wait(1.f);
        // The transform reference taken above belongs to the picture, so it may be used after the
        // wait only if the picture still exists.
        if (!tutorialScaleSticker) co_return;
        if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(false);
        picture->SetEnabled(true);
        co_await Wait(1.f);
    }
}

// ---- final screen ----

void manager::getAccessToGallery() {
    if (myShareEmoji) myShareEmoji->RequestAccess();
}

void manager::onShowFinalImageSave() { StartSequence(FinalImage(Capture::Save)); }

void manager::onShowFinalImageShare() { StartSequence(FinalImage(Capture::Share)); }

// Each press runs its own sequence; the confirmation shows whatever the capture's outcome.
vexa::Sequence manager::FinalImage(Capture capture) {
    co_await Wait(capture == Capture::Save ? kSaveFirstWait : kShareFirstWait);
    // The swap comes before the capture so that the photo is taken with the final screen's objects
    // showing and the others hidden.
    if (objectsToHide) objectsToHide->SetActive(false);
    if (objectsToShow) objectsToShow->SetActive(true);
    if (myShareEmoji) {
        if (capture == Capture::Save) myShareEmoji->OnTakePhoto();
        else myShareEmoji->OnShare();
    }
    // The swapped view is held through this wait; restoring it sooner could let the hidden objects
    // into the picture.
    co_await Wait(kCaptureWait);
    const ScalePopup& popup = capture == Capture::Save ? popUpSaveImage : popUpShareImage;
    // Started as its own sequence rather than awaited, so the normal view returns below without
    // waiting for the popup to finish growing.
    StartSequence(ShowAnimated(popup));
    if (mySounds) mySounds->EffectSaveShare();
    if (objectsToShow) objectsToShow->SetActive(false);
    if (objectsToHide) objectsToHide->SetActive(true);
    // This wait starts together with the popup's growth, so it must cover the popup's duration as
    // well as the time to read it.
    co_await Wait(kConfirmationWait);
    StartSequence(Hide(capture == Capture::Save ? popUpSaveImage : popUpShareImage));
}

void manager::DumpState(nlohmann::json& out) const {
    out["ColorHerActive"] = ColorHerActive;
    out["CheckWasStrokeIsActiveBarniz"] = CheckWasStrokeIsActiveBarniz;
    out["CheckWasStrokeIsActiveHerramienta"] = CheckWasStrokeIsActiveHerramienta;
    out["isCheck"] = isCheck;
    out["bColor"] = {bColor.r, bColor.g, bColor.b, bColor.a};
}

}  // namespace pombo::nails
