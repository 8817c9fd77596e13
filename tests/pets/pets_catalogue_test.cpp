// The pet on show, its room and its saved skin across leaving, restarts, reloads and baths.
#include <filesystem>
#include <fstream>

#include "engine/core/prefs.h"
#include "engine/render/image_codec.h"
#include "pets/common/pt_save_system.h"
#include "tests/pets/pets_test_fixture.h"
#include "tests/support/case_names.h"

namespace pombo::testing {
namespace {

namespace fs = std::filesystem;

// Follows what the pets game remembers: the last pet in the PT_LASTCHAR preference, and a PNG file
// for a pet's painted skin. The tests change that state through the buttons, the manager or the
// file itself, then reopen the game or reload the pet and look at what comes back. ChangedShare is
// their measure for paint: it is 0 for the default skin and must return to the same value when a
// saved skin is read again. The room's floor and wall are checked against the scheme that belongs
// to the pet.
TEST_F(PetsTest, TheFirstStartShowsPetZeroWithItsDefaultSkinInSchemeThree) {
    ASSERT_NE(engine().LoadSceneNow(scenes::kPetsGame), nullptr);
    StepSeconds(0.9);
    EXPECT_FALSE(manager().actualPet) << "no pet before about a second";
    StepSeconds(0.3);
    ASSERT_TRUE(manager().actualPet);
    EXPECT_EQ(manager().actualIndex, 0);
    EXPECT_EQ(manager().actualPet->name(), pets::PetObjectName(0));
    EXPECT_EQ(ChangedShare(), 0.0);
    EXPECT_EQ(manager().floorMat->color().ToRgba8(), pets::FloorColor(3).ToRgba8());
    EXPECT_EQ(manager().wallMat->mainTexture(), pets::WallPicture(3));
    EXPECT_EQ(vexa::Prefs::GetInt("PT_LASTCHAR"), 0);
}

// A pet and the scheme its room must take. Pets can share one: 12 and 15 both use scheme 4.
struct SchemeCase {
    const char* name;
    int pet;
    int scheme;
};

// The parameter comes in through WithParamInterface because PetsTest already derives from
// GoogleTest's Test; TestWithParam would bring in a second copy of that base.
class PetRoomScheme : public PetsTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(PetRoomScheme, SelectingAPetDressesTheRoomInItsScheme) {
    OpenGame();
    manager().SelectPet(GetParam().pet);
    Step();
    // Colours are compared as bytes, so tiny float differences do not matter.
    EXPECT_EQ(manager().floorMat->color().ToRgba8(), pets::FloorColor(GetParam().scheme).ToRgba8());
    EXPECT_EQ(manager().wallMat->mainTexture(), pets::WallPicture(GetParam().scheme));
    EXPECT_EQ(manager().actualPet->name(), pets::PetObjectName(GetParam().pet));
    EXPECT_EQ(vexa::Prefs::GetInt("PT_LASTCHAR"), GetParam().pet);
}

INSTANTIATE_TEST_SUITE_P(Pets, PetRoomScheme,
                         ::testing::Values(SchemeCase{"Pet1", 1, 1}, SchemeCase{"Pet5", 5, 2}, SchemeCase{"Pet12", 12, 4},
                                           SchemeCase{"Pet15", 15, 4}, SchemeCase{"Pet16", 16, 0}, SchemeCase{"Pet19", 19, 0}),
                         vexa::testing::ByName());

TEST_F(PetsTest, APetChosenInTheCollectionIsTheOneTheNextStartShows) {
    OpenGame();
    Tap("ShowCollection");
    StepSeconds(0.5);
    Tap("LockerBtn(7)");
    EXPECT_EQ(manager().actualIndex, 7);
    EXPECT_FALSE(Active("coleccionGO"));
    // Nothing saves the choice explicitly; tapping the pet must have stored it already.
    Reopen();
    EXPECT_EQ(manager().actualIndex, 7);
}

TEST_F(PetsTest, PaintIsKeptAcrossLeavingForTheHubAndARestart) {
    OpenGame();
    PaintAcross();
    const double painted = ChangedShare();
    // Without visible paint, the comparison after the restart would also hold for a default skin.
    ASSERT_GT(painted, 0.01);
    // Leaving for the hub has to save the skin by itself, as the test never calls Save.
    Tap("Pombo");
    StepSeconds(0.5);
    EXPECT_NE(vexa::GameObject::Find("MenuStandIn"), nullptr);

    // A new app run: a fresh engine state reading the same data folder.
    store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
    // The engine gets a bare pointer, so it must be handed the new store before the game reads its
    // settings again.
    engine().SetSettings(store_.get());
    OpenGame();
    EXPECT_TRUE(pet().loadedSavedSkin());
    EXPECT_NEAR(ChangedShare(), painted, 1e-9);
}

TEST_F(PetsTest, TheSkinFileIsAnRgbPngOfThePaintTexturesSize) {
    OpenGame();
    PaintAcross();
    ui().Save();
    const std::string path = PT_SaveSystem::PathOf(pets::PetObjectName(0));
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in);
    // A PNG begins with an 8 byte signature, then the header chunk's length and type, 4 bytes
    // each, and width and height, 4 bytes each. That puts the bit depth at byte 24 and the colour
    // type at byte 25.
    unsigned char header[26] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(header[24], 8) << "bit depth";
    EXPECT_EQ(header[25], 2) << "colour type: truecolour without alpha";
    const vexa::TexturePtr back = vexa::LoadImageFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), pets::kSkinSize);
    EXPECT_EQ(back->GetPixel(512, 512), skin().GetPixel(512, 512));
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is renamed over the skin";
}

TEST_F(PetsTest, ReloadPetLosesThePaintAddedSinceTheLastSave) {
    OpenGame();
    PaintAcross();
    ui().Save();
    const double saved = ChangedShare();
    vexa::Brush brush(vexa::Color::Blue(), 0.1f, 0.8f);
    // This stroke goes straight to the canvas and is not saved, so the file still holds the
    // earlier skin.
    pet().paintCanvas->PaintUV({0.5f, 0.8f}, brush);
    ASSERT_GT(ChangedShare(), saved);
    manager().ReloadPet();
    Step();
    EXPECT_NEAR(ChangedShare(), saved, 1e-9);
}

// The bytes are written as they stand to the place of pet 0's skin file.
struct BrokenSkinCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

class BrokenSkin : public PetsTest, public ::testing::WithParamInterface<BrokenSkinCase> {};

TEST_P(BrokenSkin, IsLeftInPlaceAndTheDefaultSkinShows) {
    const std::string path = PT_SaveSystem::PathOf(pets::PetObjectName(0));
    // The game has not run yet, and an output stream does not create missing folders.
    fs::create_directories(fs::path(path).parent_path());
    {
        // The inner scope closes the stream, so the whole content is on disk before the game
        // opens.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(GetParam().bytes.data()), static_cast<std::streamsize>(GetParam().bytes.size()));
    }
    OpenGame();
    EXPECT_FALSE(pet().loadedSavedSkin());
    EXPECT_EQ(ChangedShare(), 0.0);
    EXPECT_TRUE(fs::exists(path));
    // An unchanged size shows that the game did not write the default skin over the file.
    EXPECT_EQ(fs::file_size(path), GetParam().bytes.size());
}

// A valid picture that decodes without error, so its size is the one reason to refuse it.
std::vector<uint8_t> SmallPng() { return vexa::EncodePngRgb(*vexa::Texture::Make(64, 64, {10, 200, 30, 255})); }

INSTANTIATE_TEST_SUITE_P(Pets, BrokenSkin,
                         ::testing::Values(BrokenSkinCase{"NotAPicture", {'h', 'o', 'l', 'a'}}, BrokenSkinCase{"WrongSize", SmallPng()},
                                           BrokenSkinCase{"CutShort", [] {
                                                              // Half of a real skin keeps a header with the right
                                                              // size while its pixel data ends early, so checking
                                                              // the size alone would not catch it. This runs while
                                                              // the tests are being registered, before a fixture
                                                              // has set up an engine.
                                                              auto png = vexa::EncodePngRgb(*pets::DefaultSkin(0));
                                                              png.resize(png.size() / 2);
                                                              return png;
                                                          }()}),
                         vexa::testing::ByName());

}  // namespace
}  // namespace pombo::testing
