#pragma once
// The pet on show: which of the twenty it is, its room's wall and floor, the collection's buttons,
// and when its painted skin is saved or washed off.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "pets/catalogue/pet_catalogue.h"
#include "pets/common/pet_models.h"

namespace pombo {

class PT_LockerBtn;
class PT_MoveMesh1Axis;
class PT_PetTexture;

class PT_PetsManager : public vexa::Component {
public:
    static constexpr const char* kLastCharKey = "PT_LASTCHAR";
    static constexpr float kStartStepSeconds = 0.5f;
    static vexa::Ref<PT_PetsManager> instance;

    std::vector<vexa::Ref<PT_LockerBtn>> lockerBtn;
    std::vector<vexa::Template> pets;  // one per pet, by index
    vexa::Ref<vexa::GameObject> actualPet;
    int actualIndex = 0;
    vexa::Ref<PT_PetTexture> petTexture;
    vexa::Ref<PT_MoveMesh1Axis> moveMesh;
    std::array<std::string, pets::kPetCount> petName{};
    vexa::MaterialPtr wallMat;
    vexa::MaterialPtr floorMat;
    std::array<vexa::Color, pets::kRoomSchemeCount> floorColor{};
    std::array<vexa::TexturePtr, pets::kRoomSchemeCount> sceneColorTex{};
    std::array<int, pets::kPetCount> scenarioColor = pet_catalogue::kScenarioColor;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // An index outside 0..19 (a store edited by hand) shows pet 0, with a warning.
    void SelectPet(int index);
    void ReloadPet();
    // Writes the shown pet's skin; does nothing when no pet is shown.
    void SaveTexture();
    void ShowPetBubbles();
    void SaveShowerTexture(bool finishShower);
    void ReturnPombo();

    // The room scheme pet `index` takes.
    int SchemeOf(int index) const;

private:
    vexa::Sequence StartUp();
};

}  // namespace pombo
