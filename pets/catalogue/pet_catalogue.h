#pragma once
// The twenty pets' display names and the room scheme each pet's room takes.
#include <array>
#include <string>

#include "pets/common/pet_models.h"

namespace pombo::pet_catalogue {

inline constexpr std::array<const char*, pets::kPetCount> kPetName = {
    "Gatita Mimi", "Perrito Toby", "Conejita Lola", "Osito Pipo",  "Pollito Kiko", "Ranita Lulú",  "Patito Nico",
    "Cerdito Rosi", "Ratoncito Tito", "Pingüino Pepe", "Zorrito Rufo", "Koala Coco",  "Panda Pancho", "León Leo",
    "Elefantita Eli", "Jirafa Jade", "Mapache Max", "Ovejita Nube", "Tortuga Tina", "Búho Bruno"};

// Which wall picture and floor colour the room takes for each pet.
inline constexpr std::array<int, pets::kPetCount> kScenarioColor = {3, 1, 2, 1, 1, 2, 3, 3, 2, 1, 3, 2, 4, 4, 4, 4, 0, 0, 0, 0};

inline bool IsPet(int index) { return index >= 0 && index < pets::kPetCount; }

}  // namespace pombo::pet_catalogue
