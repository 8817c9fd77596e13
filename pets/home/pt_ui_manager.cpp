/*
 * Moves the game between home, painter, bath and collection by showing and hiding objects,
 * switching the painting and turning scripts, and running timed swaps. paintActive and
 * showerActive change at once, before the exit animation ends, while ScreenChange keeps a single
 * swap running. Once leaving_ is set, the painter, bath and collection no longer open. The skin is
 * saved on the way into the bath, the collection or another scene. References are checked before
 * use, so an unset one just skips its step.
 */
#include "pets/home/pt_ui_manager.h"

#include "engine/anim/animator.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "pets/bath/pt_shower.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/common/pt_analytics.h"
#include "pets/home/pt_move_mesh_1axis.h"
#include "pets/paint/pt_paint_ui.h"
#include "pets/paint/pt_painter.h"
#include "pets/tutorial/pt_home_tutorials.h"
#include "pets/tutorial/pt_sounds.h"

namespace pombo {

vexa::Ref<PT_UIManager> PT_UIManager::instance;

namespace {
template <class T>
void Enable(const vexa::Ref<T>& component, bool on) {
    if (T* c = component.get()) c->SetEnabled(on);
}
void Trigger(const vexa::Ref<vexa::Animator>& animator, const char* name) {
    if (vexa::Animator* a = animator.get()) a->SetTrigger(name);
}
}  // namespace

void PT_UIManager::Show(const vexa::Ref<vexa::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void PT_UIManager::Awake() { instance = vexa::Ref<PT_UIManager>(this); }

void PT_UIManager::OnDestroy() {
    // Another manager's Awake may already have replaced the shared reference, and that newer one
    // must survive this object's end.
    if (instance.get() == this) instance = {};
}

// canRotate starts false, so this first toggle switches turning on.
void PT_UIManager::Start() { RotatePet(); }

// Turning and painting both follow the finger, so enabling one script disables the other. Locking
// the pet brings the painter back only while paintActive is set; on the home screen both scripts
// stay off.
void PT_UIManager::SetRotation(bool rotate, bool stopScroll) {
    canRotate = rotate;
    if (rotate) {
        Enable(painterScript, false);
        Enable(moveMeshScript, true);
        Show(rotateLockImg, false);
        Show(stroke, false);
        if (stopScroll)
            if (vexa::ScrollRect* scroll = painterScroll.get()) scroll->StopMovement();
    } else {
        Enable(moveMeshScript, false);
        Show(rotateLockImg, true);
        if (paintActive) Enable(painterScript, true);
    }
    if (PT_Sounds* sounds = soundScript.get()) sounds->StopPainting();
}

void PT_UIManager::RotatePet() { SetRotation(!canRotate, true); }

void PT_UIManager::RotatePet_2(bool rotate) { SetRotation(rotate, false); }

// The false branch changes only the icon and the flag. It leaves both scripts as they are, so
// callers set painterScript and moveMeshScript themselves.
void PT_UIManager::ActivateRotation(bool activate) {
    if (activate) {
        Show(rotateImg, true);
        Show(rotateLockImg, false);
        RotatePet_2(true);
    } else {
        Show(rotateLockImg, true);
        canRotate = false;
    }
}

void PT_UIManager::ScreenChange(vexa::Sequence sequence) {
    // An older swap still in its wait would otherwise show or hide its screens after the new one
    // has begun, for example when the painter is closed 0.2 s after it was opened.
    StopSequence("ScreenChange");
    StartSequence(std::move(sequence), "ScreenChange");
}

// The references are taken by value because the coroutine resumes after its caller has returned.
vexa::Sequence PT_UIManager::SwapScreens(vexa::Ref<vexa::Animator> out, float seconds, vexa::Ref<vexa::GameObject> hide,
                                         vexa::Ref<vexa::GameObject> show, bool marker) {
    Trigger(out, "Out");
    co_await vexa::Wait(seconds);
    Show(hide, false);
    Show(show, true);
    if (marker)
        if (PT_HomeTutorials* t = tutorials.get()) t->StartTutorialTatto();
}

void PT_UIManager::OpenPainter(bool marker) {
    if (leaving_ || showerActive) return;
    paintActive = true;
    Enable(painterScript, true);
    Enable(moveMeshScript, false);
    // Leaves canRotate false, so the next RotatePet goes from painting to turning.
    ActivateRotation(false);
    Show(stroke, true);
    PT_Sounds* sounds = soundScript.get();
    PT_PaintUI* palette = paintUI.get();
    if (marker) {
        if (sounds) sounds->MarkerAudioPress();
        if (palette) palette->SetMarkerColors();
        if (vexa::Text* title = graphMarkerTxt.get()) title->text = kMarkerTitle;
        PT_Analytics::PetMarker();
    } else {
        if (sounds) sounds->GrafityAudioPress();
        if (palette) palette->SetAeroColors();
        if (vexa::Text* title = graphMarkerTxt.get()) title->text = kAirbrushTitle;
    }
    ScreenChange(SwapScreens(homeAnim, kScreenOutSeconds, homeGO, painterGO, marker));
}

void PT_UIManager::MarkerPaint() { OpenPainter(true); }

void PT_UIManager::GrafitiPaint() { OpenPainter(false); }

// Called after a colour is picked: it goes back from turning the pet to painting, without changing
// screens or paintActive.
void PT_UIManager::MarkerCLick() {
    Enable(painterScript, true);
    Enable(moveMeshScript, false);
    canRotate = false;
    ActivateRotation(false);
    Show(stroke, true);
}

void PT_UIManager::ShowMMmesage() { Show(mmMesageGO, true); }

void PT_UIManager::CloseMMmesage() { Show(mmMesageGO, false); }

// The turning script goes off here and comes back through ActivateRotation(true) at the end, which
// also sets canRotate, so home returns with the pet free to turn.
void PT_UIManager::ClosePainter() {
    paintActive = false;
    Enable(painterScript, false);
    Enable(moveMeshScript, false);
    Show(stroke, false);
    ScreenChange(SwapScreens(paintAnim, kScreenOutSeconds, painterGO, homeGO, false));
    if (PT_Sounds* sounds = soundScript.get()) sounds->StopPainting();
    ActivateRotation(true);
}

void PT_UIManager::Baniar() {
    if (leaving_ || showerActive) return;
    // The painter is hidden at once, without its exit animation, because OpenBath animates only
    // the home screen.
    if (paintActive) {
        paintActive = false;
        Show(painterGO, false);
    }
    showerActive = true;
    Enable(painterScript, false);
    Show(rotateImg, false);
    ActivateRotation(false);
    Show(stroke, false);
    // Enabled so that its Update can run the glide to the base pose; the script disables itself
    // when the glide ends. ActivateRotation(false) above does not touch it.
    Enable(moveMeshScript, true);
    if (PT_MoveMesh1Axis* move = moveMeshScript.get()) move->ResetPosRotSizeAndDisable();
    ScreenChange(OpenBath());
    if (PT_PetsManager* manager = petsManager.get()) manager->SaveTexture();
}

vexa::Sequence PT_UIManager::OpenBath() {
    Trigger(homeAnim, "Out");
    co_await vexa::Wait(kScreenOutSeconds);
    Show(homeGO, false);
    Show(banieraGO, true);
    Show(tina, true);
    CameraUp(true);
    // The shower starts only after the wait, when the bath's objects have been shown.
    if (PT_Shower* shower = showerScript.get()) shower->StartShower();
    if (PT_HomeTutorials* t = tutorials.get()) t->CheckShowerTutorial();
}

void PT_UIManager::CloseBaniar() {
    if (!showerActive) return;
    // The shower may refuse to end; then nothing changes and the bath stays open. Without a shower
    // script the closing goes ahead.
    if (PT_Shower* shower = showerScript.get(); shower && !shower->ExitShower()) return;
    if (PT_Sounds* sounds = soundScript.get()) sounds->Transition();
    showerActive = false;
    ScreenChange(CloseBath());
}

vexa::Sequence PT_UIManager::CloseBath() {
    Trigger(bathAnim, "Out");
    co_await vexa::Wait(kBathOutSeconds);
    Show(banieraGO, false);
    Show(homeGO, true);
    Show(tina, false);
    CameraUp(false);
    // Brings back the icon that DeactivateBackIcon may have hidden, ready for the next bath.
    Show(backShowerIcon, true);
    Show(rotateImg, true);
    ActivateRotation(true);
}

void PT_UIManager::CameraUp(bool up) {
    if (vexa::Animator* camera = cameraAnim.get()) {
        camera->SetBool("UP", up);
    } else if (vexa::Transform* rig = cameraRig.get()) {
        rig->SetPosition(up ? bathCameraPos : homeCameraPos);
        rig->LookAt(up ? bathLookAt : homeLookAt);
    }
}

void PT_UIManager::DeactivateBackIcon() { Show(backShowerIcon, false); }

void PT_UIManager::ShowCollection() {
    if (leaving_) return;
    Show(coleccionGO, true);
    Show(stroke, false);
    // At most one of these two flags is set, since Baniar clears paintActive and OpenPainter
    // refuses during a bath, so only one closing swap is started.
    if (showerActive) CloseBaniar();
    if (paintActive) ClosePainter();
    if (PT_PetsManager* manager = petsManager.get()) manager->SaveTexture();
}

void PT_UIManager::CloseCollection() { Show(coleccionGO, false); }

void PT_UIManager::Save() {
    if (PT_PetsManager* manager = petsManager.get()) manager->SaveTexture();
    if (PT_Sounds* sounds = soundScript.get()) sounds->SaveShareSound();
}

void PT_UIManager::Pombo() {
    if (leaving_) return;
    // Set before the save and not cleared here, so a second press neither saves nor leaves again.
    leaving_ = true;
    if (PT_PetsManager* manager = petsManager.get()) manager->SaveTexture();
    ReturnToHub();
}

void PT_UIManager::Leave(const std::string& address) {
    if (leaving_) return;
    leaving_ = true;
    if (PT_PetsManager* manager = petsManager.get()) manager->SaveTexture();
    StartSequence(LeaveSequence(address), "Leave");
}

// The address is copied into the coroutine, which may resume after the string given to Leave is
// gone.
vexa::Sequence PT_UIManager::LeaveSequence(std::string address) {
    co_await SwitchWithProgress(address, {}, {});
    // A scene that did not load leaves the child here, with the buttons working again.
    if (!previousLoadedScene) leaving_ = false;
}

void PT_UIManager::MM() { Leave(urlRezazaVezaz); }

void PT_UIManager::RAPhoto() { Leave(urlPetsShare); }

}  // namespace pombo
