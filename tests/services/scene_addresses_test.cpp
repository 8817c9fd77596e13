/*
 * Checks the scene address constants against the catalogue that RegisterScenes fills. Each test
 * builds its own catalogue, so no engine is started and nothing carries over between cases. Game
 * scenes are looked up by address, the loader and the menu by name and build position.
 */
#include "services/scene_addresses.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/scene_registry.h"
#include "engine/core/engine.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

struct Address {
    const char* name;
    const char* address;
};
// Makes a failing case print its name and address instead of raw pointers.
void PrintTo(const Address& a, std::ostream* os) { *os << a.name << " at " << a.address; }

class SceneAddressTest : public ::testing::TestWithParam<Address> {};

// A name in the table that no scene answers to would send a child to a dead end.
TEST_P(SceneAddressTest, TheAppRegistersAScene) {
    vexa::SceneCatalogue catalogue;
    RegisterScenes(catalogue);
    const auto* entry = catalogue.FindByAddress(GetParam().address);
    ASSERT_NE(entry, nullptr) << GetParam().address;
    // The game scenes have no place in the build list, unlike the loader at 0, so they are found
    // by address.
    EXPECT_EQ(entry->buildIndex, -1);
}

// This list is written by hand: a new game address is not tested until it gets a row here.
INSTANTIATE_TEST_SUITE_P(Games, SceneAddressTest,
                         ::testing::Values(Address{"RezazaVezaz", scenes::kRezazaVezaz}, Address{"Chemistry", scenes::kChemistry},
                                           Address{"NailStudio", scenes::kNailStudio}, Address{"Pets", scenes::kPets},
                                           Address{"Shooter", scenes::kShooter}, Address{"Volcan", scenes::kVolcan},
                                           Address{"Slime", scenes::kSlime}, Address{"LavaLamp", scenes::kLavaLamp}),
                         vexa::testing::ByName());

TEST(SceneAddressesTest, TheBuildListStartsWithTheLoaderThenTheMenu) {
    vexa::SceneCatalogue catalogue;
    RegisterScenes(catalogue);
    const auto* intro = catalogue.FindByName(scenes::kIntro);
    const auto* menu = catalogue.FindByName(scenes::kMenu);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(intro->buildIndex, 0);
    EXPECT_EQ(menu->buildIndex, scenes::kMenuBuildPosition);
    // Compares pointers, so both lookups must lead to the same catalogue entry, not merely to
    // equal ones.
    EXPECT_EQ(catalogue.FindByIndex(scenes::kMenuBuildPosition), menu);
}

}  // namespace
}  // namespace pombo
