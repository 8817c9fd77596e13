/*
 * Runs a bath from four flags: water on, brush out, raycast enabled and not yet finished. While
 * these allow it, Update advances a clock that drives the material's shower property and the
 * progress bar, and FinishShower runs once changeTime is reached. PT_PetTexture::Start hands over
 * each new pet's material through NewPet. WaterClick and BrushClick are toggles, so their effect
 * depends on the current flags. ExitShower either refuses or calls TidyUp, which resets the flags
 * and tells the pets manager whether the bath was completed.
 */
#include "pets/bath/pt_shower.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "pets/catalogue/pt_pet_texture.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/common/pt_analytics.h"
#include "pets/home/pt_ui_manager.h"
#include "pets/tutorial/pt_sounds.h"

namespace pombo {

vexa::Ref<PT_Shower> PT_Shower::instance;

namespace {
void Show(const vexa::Ref<vexa::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void Picture(const vexa::Ref<vexa::Image>& image, const vexa::SpritePtr& sprite) {
    if (vexa::Image* i = image.get(); i && sprite) i->sprite = sprite;
}
}  // namespace

void PT_Shower::Awake() {
    instance = vexa::Ref<PT_Shower>(this);
    vexa::MaterialEffects::Register(kBathShader, BathLook);
}

// Blends the material's colour towards the soap tint by the shower property. At 0.5 a white
// material becomes about (0.89, 0.95, 1).
vexa::SurfaceLook PT_Shower::BathLook(const vexa::Material& material) {
    const float soap = vexa::Mathf::Clamp01(material.GetFloat(PT_PetTexture::kShowerProperty, 0.f));
    vexa::SurfaceLook look;
    look.texture = material.mainTexture();
    look.color = vexa::Color::Lerp(material.color(), kSoapTint, soap);
    return look;
}

void PT_Shower::OnDestroy() {
    // Clears the shared reference just when it still points here, so a newer shower that has
    // replaced it stays registered.
    if (instance.get() == this) instance = {};
}

void PT_Shower::Start() {
    if (brushGO) brushInitialPos = brushGO->transform().position();
}

void PT_Shower::NewPet(vexa::MaterialPtr material, float minV, float maxV) {
    mat = std::move(material);
    if (mat) mat->SetShader(kBathShader);
    minVal = minV;
    maxVal = maxV;
}

// Both calls toggle, so this starts a bath from the state TidyUp leaves, with water and brush off.
void PT_Shower::StartShower() {
    WaterClick();
    BrushClick();
}

void PT_Shower::SetWaterButton(bool running) {
    Picture(waterImg, running ? waterOffSprite : waterOnSprite);
    if (vexa::Animator* anim = btnActiveAnim.get()) anim->SetBool("IN", running);
}

void PT_Shower::WaterClick() {
    PT_Sounds* sounds = soundScript.get();
    if (activateWater) {
        if (vexa::ParticleSystem* water = waterParticle.get()) water->Stop();
        activateWater = false;
        SetWaterButton(false);
        if (sounds) sounds->StopShowerWater();
    } else {
        if (vexa::ParticleSystem* water = waterParticle.get()) water->Play();
        activateWater = true;
        SetWaterButton(true);
        if (sounds) sounds->StartShowerWater();
    }
}

void PT_Shower::BrushClick() {
    if (brushActive) {
        Show(brushGO, false);
        Picture(brushImg, brushOnSprite);
        brushActive = false;
    } else {
        if (brushGO) {
            // Puts the brush back where Start found it, so each new use begins from the same
            // place.
            brushGO->transform().SetPosition(brushInitialPos);
            brushGO->SetActive(true);
        }
        Picture(brushImg, brushOffSprite);
        brushActive = true;
    }
}

// Switching this off pauses the bath: Update returns early but actualTime is kept, so scrubbing
// resumes where it stopped.
void PT_Shower::RaycastActivation(bool bul) {
    raycastEnable = bul;
    if (PT_Sounds* sounds = soundScript.get()) sounds->ShowerBrush(bul);
    if (bul)
        if (PT_PetsManager* manager = petsManager.get()) manager->ShowPetBubbles();
}

void PT_Shower::Update() {
    if (!activateWater || !brushActive || !raycastEnable || petFinishShower) return;
    Show(progressBar, true);
    if (PT_UIManager* ui = uIManager.get()) ui->DeactivateBackIcon();
    actualTime += vexa::Time::deltaTime();
    // With changeTime 6 and 1.5 seconds scrubbed, share is 0.25, and a range of 0 to 1 sets the
    // property to 0.25. A changeTime of zero or less gives a full share and finishes in this same
    // frame.
    const float share = changeTime > 0 ? actualTime / changeTime : 1.f;
    if (mat) mat->SetFloat(PT_PetTexture::kShowerProperty, minVal + vexa::Mathf::Clamp01(share) * (maxVal - minVal));
    if (vexa::Image* bar = showerStatusBar.get()) bar->SetFillAmount(share);
    if (actualTime >= changeTime) FinishShower();
}

void PT_Shower::FinishShower() {
    if (mat) mat->SetFloat(PT_PetTexture::kShowerProperty, maxVal);
    // Update's guard means both flags are on here, so these two toggles switch the water and the
    // brush off.
    WaterClick();
    BrushClick();
    petFinishShower = true;
    if (PT_Sounds* sounds = soundScript.get()) {
        sounds->ShowerFinish();
        sounds->ShowerBrush(false);
    }
    Show(progressBar, false);
    if (PT_UIManager* ui = uIManager.get()) ui->CloseBaniar();
    PT_Analytics::PetFinishShower();
}

bool PT_Shower::ExitShower() {
    // The exact comparison works because the clock starts at a literal zero and grows only by
    // frame time. Two seconds into a six second bath this fails, so the warning appears and the
    // bath stays open.
    if (petFinishShower || actualTime == 0.f) {
        TidyUp();
        actualTime = 0.f;
        return true;
    }
    if (PT_Sounds* sounds = soundScript.get()) sounds->FinishShowerPlease();
    Show(warningGO, true);
    return false;
}

void PT_Shower::TidyUp() {
    Show(brushGO, false);
    Picture(brushImg, brushOnSprite);
    brushActive = false;
    if (vexa::ParticleSystem* water = waterParticle.get()) water->Stop();
    activateWater = false;
    SetWaterButton(false);
    // The result is copied before the flag is cleared. Left set, the flag would stop Update from
    // running the next bath.
    const bool finished = petFinishShower;
    petFinishShower = false;
    if (PT_Sounds* sounds = soundScript.get()) sounds->StopShowerWater();
    if (PT_PetsManager* manager = petsManager.get()) manager->SaveShowerTexture(finished);
}

}  // namespace pombo
