/*
 * Links one collection button to its pet. petId must be set before a tap; PT_PetsManager::StartUp
 * fills it from the button's place in its list.
 */
#include "pets/catalogue/pt_locker_btn.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/home/pt_ui_manager.h"

namespace pombo {

void PT_LockerBtn::ShowUnlocked() {
    if (vexa::Image* image = petImg.get(); image && petUnlockedImg) image->sprite = petUnlockedImg;
}

void PT_LockerBtn::BtnPress() {
    vexa::Log::Message("btnPress RuvadAdas");
    if (PT_PetsManager* manager = petsManager.get()) manager->SelectPet(petId);
    if (PT_UIManager* ui = uIManager.get()) ui->CloseCollection();
}

}  // namespace pombo
