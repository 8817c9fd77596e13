/*
 * Keeps one pet on show and everything that depends on it in step. SelectPet is the central path:
 * start-up, collection buttons, reloads and the wash after a bath all reach it. It replaces the
 * pet object, so references to the old pet or its texture must be fetched again afterwards.
 */
#include "pets/catalogue/pt_pets_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "pets/catalogue/pt_locker_btn.h"
#include "pets/catalogue/pt_pet_texture.h"
#include "pets/common/pt_analytics.h"
#include "pets/home/pt_move_mesh_1axis.h"
#include "services/additive_scene_switch.h"

namespace pombo {

vexa::Ref<PT_PetsManager> PT_PetsManager::instance;

void PT_PetsManager::Awake() { instance = vexa::Ref<PT_PetsManager>(this); }

void PT_PetsManager::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void PT_PetsManager::Start() { StartSequence(StartUp(), "StartUp"); }

// Gives each button its list position as pet id after half a second, then shows the last used pet
// after another half.
vexa::Sequence PT_PetsManager::StartUp() {
    co_await vexa::Wait(kStartStepSeconds);
    vexa::Log::Message("cargando data");
    for (size_t i = 0; i < lockerBtn.size(); ++i)
        if (PT_LockerBtn* button = lockerBtn[i].get()) {
            button->petId = static_cast<int>(i);
            button->ShowUnlocked();
        }
    co_await vexa::Wait(kStartStepSeconds);
    vexa::Log::Message("cargando personaje");
    const int last = vexa::Prefs::GetInt(kLastCharKey, 0);
    vexa::Log::Message("ultimo personaje usado en color pets: " + std::to_string(last));
    SelectPet(last);
}

int PT_PetsManager::SchemeOf(int index) const {
    if (!pet_catalogue::IsPet(index)) return scenarioColor[0];
    return scenarioColor[static_cast<size_t>(index)];
}

void PT_PetsManager::SelectPet(int index) {
    // The index must be a known pet and also have a template. With five templates, index 12 falls
    // back to 0; with none, the method returns before the stored choice or the shown pet changes.
    if (!pet_catalogue::IsPet(index) || static_cast<size_t>(index) >= pets.size()) {
        vexa::Log::Warning("No hay mascota " + std::to_string(index) + "; se muestra la 0");
        index = 0;
        if (pets.empty()) return;
    }
    vexa::Prefs::SetInt(kLastCharKey, index);
    PT_Analytics::PetUsed(petName[static_cast<size_t>(index)]);

    if (vexa::GameObject* old = actualPet.get()) vexa::Destroy(old);
    vexa::GameObject& pet = vexa::Instantiate(pets[static_cast<size_t>(index)]);
    actualPet = vexa::Ref<vexa::GameObject>(&pet);
    actualIndex = index;

    // The mover and petTexture still refer to the old pet, so both are pointed at the new one.
    if (PT_MoveMesh1Axis* move = moveMesh.get()) move->objToMove = vexa::Ref<vexa::Transform>(&pet.transform());
    petTexture = vexa::Ref<PT_PetTexture>(pet.GetComponent<PT_PetTexture>());

    // With the default table, pet 12 takes scheme 4, which picks both the wall picture and the
    // floor colour.
    const size_t scheme = static_cast<size_t>(SchemeOf(index));
    if (wallMat) wallMat->SetMainTexture(sceneColorTex[scheme]);
    if (floorMat) floorMat->SetColor(floorColor[scheme]);
}

void PT_PetsManager::ReloadPet() { SelectPet(actualIndex); }

void PT_PetsManager::SaveTexture() {
    if (PT_PetTexture* texture = petTexture.get()) texture->StoreImg();
}

void PT_PetsManager::ShowPetBubbles() {
    if (PT_PetTexture* texture = petTexture.get()) texture->ShowBobols();
}

void PT_PetsManager::SaveShowerTexture(bool finishShower) {
    // A bath left before it finished changes nothing in the saved skin.
    if (!finishShower) return;
    if (PT_PetTexture* texture = petTexture.get()) {
        texture->ResetOriginalTexture();
        // The reset above goes through SelectPet, which replaces petTexture. Reading it again
        // makes the sparkle play on the new pet instead of the one being destroyed.
        if (PT_PetTexture* fresh = petTexture.get()) fresh->Shiny();
    }
}

void PT_PetsManager::ReturnPombo() {
    SaveTexture();
    AdditiveSceneSwitch::ReturnToHubByPosition();
}

}  // namespace pombo
