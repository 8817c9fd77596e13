/*
 * Connects a pet's paint canvas, its body material and its saved skin file. Awake builds the paint
 * from the default skin plus saved pixels, then Start passes the material to the bath. The
 * object's name is the key for loading, saving and deleting, so renaming a pet object detaches it
 * from its file. Washing replaces the whole pet through the manager rather than repainting it.
 */
#include "pets/catalogue/pt_pet_texture.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "pets/bath/pt_shower.h"
#include "pets/catalogue/pt_paint_canvas.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/common/pt_save_system.h"

namespace pombo {

void PT_PetTexture::Awake() { FindSetTexture(); }

void PT_PetTexture::FindSetTexture() {
    paintCanvas = vexa::Ref<PT_PaintCanvas>(gameObject().GetComponentInChildren<PT_PaintCanvas>(true));
    petName = gameObject().name();
    PT_PaintCanvas* canvas = paintCanvas.get();
    if (!canvas) return;
    if (auto* renderer = canvas->GetComponent<vexa::MeshRenderer>()) {
        renderer->material(0);  // makes the body's own instance
        // Read after the call above, so the pointer kept is the pet's own instance and not the
        // shared material.
        mat = renderer->sharedMaterials().front();
    }
    canvas->SetTextureSize(PT_SaveSystem::kSkinSize, PT_SaveSystem::kSkinSize);
    // The default skin is the canvas's base, so erasing goes back to the unpainted pet.
    canvas->SetBaseTexture(defaultTexture);
    loadedSavedSkin_ = false;
    if (vexa::TexturePtr saved = PT_SaveSystem::LoadPedTexture(petName)) {
        const vexa::TexturePtr& paint = canvas->paintTexture();
        // The copy writes as many pixels as the saved picture holds, so the sizes must match. A
        // saved skin of another size is skipped and the pet keeps its default look.
        if (paint && paint->width() == saved->width() && paint->height() == saved->height()) {
            paint->Edit([&](std::span<vexa::Rgba8> pixels) { std::copy(saved->pixels().begin(), saved->pixels().end(), pixels.begin()); });
            loadedSavedSkin_ = true;
        }
    }
    if (mat) mat->SetMainTexture(canvas->paintTexture());
}

void PT_PetTexture::Start() {
    if (!mesh && paintCanvas) mesh = vexa::Ref<vexa::MeshRenderer>(paintCanvas->GetComponent<vexa::MeshRenderer>());
    // This runs for a remade pet too, so the bath moves on from the old pet's material to the new
    // one's.
    if (PT_Shower* shower = PT_Shower::instance.get(); shower && mat) shower->NewPet(mat, minVal, maxVal);
}

void PT_PetTexture::SetDefaultTexture() {
    if (PT_PaintCanvas* canvas = paintCanvas.get()) canvas->ClearPaint();
    loadedSavedSkin_ = false;
}

bool PT_PetTexture::StoreImg() {
    PT_PaintCanvas* canvas = paintCanvas.get();
    if (!canvas || !canvas->GetRenderTexturePaint()) return false;
    return PT_SaveSystem::SavePetTexture(petName, *canvas->GetRenderTexturePaint());
}

void PT_PetTexture::ResetOriginalTexture() {
    // The file must go first, because the pet made by SelectPet looks for it while setting up its
    // texture. SelectPet also destroys this pet's object, so nothing here should use it
    // afterwards.
    PT_SaveSystem::DeletePetTexture(petName);
    if (PT_PetsManager* manager = PT_PetsManager::instance.get()) manager->SelectPet(manager->actualIndex);
}

void PT_PetTexture::ShowBobols() {
    if (bubbleParticles) bubbleParticles->SetActive(true);
}

void PT_PetTexture::Shiny() { StartSequence(ShinySequence(), "Shiny"); }

// Particles play for 4 seconds, stop emitting, and are hidden at 5 seconds together with the bath
// bubbles. The references are tested again after each wait because the objects may be gone by
// then.
vexa::Sequence PT_PetTexture::ShinySequence() {
    if (particlesGO) {
        particlesGO->SetActive(true);
        if (auto* particles = particlesGO->GetComponent<vexa::ParticleSystem>()) particles->Play();
    }
    co_await vexa::Wait(kSparkleSeconds);
    if (particlesGO)
        if (auto* particles = particlesGO->GetComponent<vexa::ParticleSystem>()) particles->Stop();
    co_await vexa::Wait(kSparkleFadeSeconds);
    if (particlesGO) particlesGO->SetActive(false);
    if (bubbleParticles) bubbleParticles->SetActive(false);
}

}  // namespace pombo
