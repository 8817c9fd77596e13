/*
 * Keeps at most one pet in actualPet and decides where it stands. With a printed picture,
 * PT_Enabler reports it seen or lost, and the pet is made on it or destroyed; in free mode
 * PlayerNoTracker places the pet and hands it to the touch control. The carousel's choice comes in
 * through ChangePet and is remembered in petActiveIndex for both modes. Taking a photo draws the
 * AR camera into cameraRenderer, and Share later encodes that same texture to a file.
 */
#include "pets/ar/pt_share_ar.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/device/share_sheet.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "pets/ar/ar_tracking_session.h"
#include "pets/ar/pt_icon_selector.h"
#include "pets/ar/pt_icons.h"
#include "pets/ar/pt_move_mesh_full.h"
#include "pets/catalogue/pet_catalogue.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/common/pt_analytics.h"
#include "rezazavezaz/share/screenshot_share.h"

namespace pombo {

vexa::Ref<PT_ShareAR> PT_ShareAR::instance;

void PT_ShareAR::Awake() { instance = vexa::Ref<PT_ShareAR>(this); }

void PT_ShareAR::OnDestroy() {
    // Cleared only if it still points here, so a newer view that has already taken the place keeps
    // it.
    if (instance.get() == this) instance = {};
}

void PT_ShareAR::Start() {
    StartSequence(ActivateTargets(), "ActivateTargets");
    petActiveIndex = vexa::Prefs::GetInt(PT_PetsManager::kLastCharKey, 0);
    // The stored choice may not name a pet, and the index is used below and in later selections,
    // so it falls back to 0.
    if (!pet_catalogue::IsPet(petActiveIndex)) petActiveIndex = 0;
    if (PT_IconSelector* selector = iconSelector.get()) selector->StartScroller(petActiveIndex);
    for (const auto& icon : petIcons)
        if (PT_Icons* i = icon.get()) i->ShowOnSprite();
    if (!audioS) audioS = vexa::Ref<vexa::AudioSource>(GetComponent<vexa::AudioSource>());
}

vexa::Sequence PT_ShareAR::ActivateTargets() {
    co_await vexa::Wait(kTargetsDelay);
    for (const auto& target : packAR)
        if (target) target->SetActive(true);
}

void PT_ShareAR::ShowScanUI(bool on) {
    for (const auto& hint : scanUI)
        if (hint) hint->SetActive(on);
}

void PT_ShareAR::DestroyPet() {
    if (vexa::GameObject* pet = actualPet.get()) vexa::Destroy(pet);
    // Emptied at once, so tests of actualPet fail from here on, whenever the object itself goes.
    actualPet = {};
}

// The old pet goes before the index is checked, so an index outside the list leaves no pet at all.
void PT_ShareAR::SelectPet(int index, vexa::GameObject& target) {
    DestroyPet();
    if (index < 0 || static_cast<size_t>(index) >= pets.size()) return;
    actualPet = vexa::Ref<vexa::GameObject>(&vexa::Instantiate(pets[static_cast<size_t>(index)], &target.transform()));
}

void PT_ShareAR::ImageActivated(vexa::GameObject& tr) {
    // Remembered so that ChangePet can put another pet on the same picture without waiting for it
    // to be seen again.
    petTrackerTransform = vexa::Ref<vexa::GameObject>(&tr);
    SelectPet(petActiveIndex, tr);
    ShowScanUI(false);
    trackerInCamera = true;
}

void PT_ShareAR::ImageDeactivated() {
    DestroyPet();
    ShowScanUI(true);
    trackerInCamera = false;
}

void PT_ShareAR::ChangePet(int index) {
    // Takes a position in the doubled carousel too: with twenty pets, 23 becomes 3. One
    // subtraction covers two copies; anything still out of range is ignored below.
    if (index >= pets::kPetCount) index -= pets::kPetCount;
    if (!pet_catalogue::IsPet(index)) return;
    petActiveIndex = index;
    // If no pet stands on a picture, only the index changes, and the next ImageActivated uses it.
    if (trackerInCamera && actualPet && petTrackerTransform) SelectPet(index, *petTrackerTransform);
    if (!playerHasTracker) PlayerNoTracker();
}

void PT_ShareAR::ForceSelectPet(int index) {
    vexa::Log::Message("en teoria solo llamamos a la otra funcion que ya hace esto..");
    ChangePet(index);
}

void PT_ShareAR::EnableDisableTracker() {
    if (playerHasTracker) PlayerNoTracker();
    else PlayerHasTracker();
}

// Also runs for each pet chosen in free mode, so it builds everything anew: the old pet goes, the
// new one is made without a parent, and the touch control is pointed at it.
void PT_ShareAR::PlayerNoTracker() {
    vexa::Log::Message("NO TIENE STICKER");
    playerHasTracker = false;
    DestroyPet();
    if (static_cast<size_t>(petActiveIndex) < pets.size()) {
        vexa::GameObject& pet = vexa::Instantiate(pets[static_cast<size_t>(petActiveIndex)]);
        // The pet in front of the camera takes the placer's size, not the small size it has on a print.
        if (petPlacerNoTracker) {
            pet.transform().SetPosition(petPlacerNoTracker->transform().position());
            pet.transform().SetLocalScale(petPlacerNoTracker->transform().localScale());
        }
        actualPet = vexa::Ref<vexa::GameObject>(&pet);
        if (PT_MoveMeshFull* move = moveMesh.get()) {
            move->objToMove = vexa::Ref<vexa::Transform>(&pet.transform());
            move->SetEnabled(true);
        }
    }
    ShowScanUI(false);
}

// Makes no pet itself, since with a printed picture the pet comes from ImageActivated. The touch
// control is switched off so that fingers no longer move anything.
void PT_ShareAR::PlayerHasTracker() {
    vexa::Log::Message("TIENE STICKER");
    playerHasTracker = true;
    DestroyPet();
    if (PT_MoveMeshFull* move = moveMesh.get()) move->SetEnabled(false);
    ShowScanUI(true);
}

void PT_ShareAR::Cuchao() { StartSequence(TakePhoto(), "Photo"); }

// Sends the AR camera into cameraRenderer for 0.05 seconds, long enough for a frame to be drawn,
// then back to the screen. The texture keeps the last frame, which is the frozen photo that
// WritePhoto encodes.
vexa::Sequence PT_ShareAR::TakePhoto() {
    if (vexa::AudioSource* shutter = audioS.get(); shutter && shutter->isActiveAndEnabled()) shutter->Play();
    if (shareUI) shareUI->SetActive(true);
    if (vexa::Camera* camera = arCamera.get()) {
        camera->SetEnabled(false);
        camera->targetTexture = cameraRenderer;
        camera->SetEnabled(true);
    }
    PT_Analytics::PetPhoto();
    vexa::Log::Message("Toma fotito");
    co_await vexa::Wait(kPhotoFrameSeconds);
    // The camera is looked up again because it may have gone during the wait.
    if (vexa::Camera* camera = arCamera.get()) camera->targetTexture = nullptr;
}

void PT_ShareAR::CancelCuchao() {
    if (ArTrackingSession* session = arSession.get()) session->SetEnabled(true);
    if (shareUI) shareUI->SetActive(false);
}

std::string PT_ShareAR::PhotoPath() { return vexa::Application::temporaryCachePath() + "/" + kPhotoFile; }

// Returns false without a render texture, when encoding gives no bytes, or when the file cannot be
// written, so the caller can trust the path only after true.
bool PT_ShareAR::WritePhoto(const std::string& path) const {
    if (!cameraRenderer) return false;
    const std::vector<uint8_t> png = vexa::EncodePng(*cameraRenderer->texture());
    if (png.empty()) return false;
    const vexa::AtomicWriteResult written = vexa::WriteFileAtomically(path, png);
    // A failure while writing concerns the temporary file, so the message names that one; other
    // failures name the final path.
    if (written.failure == vexa::AtomicWriteResult::Failure::Write) {
        vexa::Log::Error("No se pudo guardar la foto en " + written.temporary + ": " + written.error);
        return false;
    }
    if (!written) {
        vexa::Log::Error("No se pudo guardar la foto en " + path + ": " + written.error);
        return false;
    }
    return true;
}

void PT_ShareAR::Share() {
    PT_Analytics::PetShare();
    const std::string path = PhotoPath();
    // The share sheet is filled only once the photo is on disk, so a failed write opens no sheet.
    if (!WritePhoto(path)) return;
    vexa::ShareSheet::AddFile(path);
    vexa::ShareSheet::SetSubject("Zozavi Zeru");
    vexa::ShareSheet::SetText(ScreenshotShare::ShareMessage());
    vexa::ShareSheet::Share();
}

void PT_ShareAR::ReturnPetsScene() {
    // Further calls are ignored once leaving has begun, so repeated taps start a single scene
    // switch.
    if (leaving_) return;
    leaving_ = true;
    StartSequence(SwitchWithProgress(urlPets, {}, {}), "Leave");
}

}  // namespace pombo
