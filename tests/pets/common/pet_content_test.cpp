// Content that is missing or unusable: logged, and made in code from the same tables, so the game
// shows the same pet, room and pictures as the bundled files would.
#include "pets/common/pet_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/material.h"
#include "tools/pet_models/content_files.h"
#include "tools/pet_models/pet_mesh_maker.h"

namespace pombo::pets {
namespace {

using namespace vexa;
namespace fs = std::filesystem;

// Points a PetContent at a temporary folder that is empty or holds one prepared file, then checks
// what it hands out. Missing or broken files must give a usable model or picture and a logged
// warning, and several results are compared with those of PetContent::Bundled(). The fixture makes
// the folder and clears the shared log before each test, so a test has to write its files first,
// then construct the content, then search the log.
bool SamePixels(const Texture& a, const Texture& b) {
    // The size checks come first because this form of std::equal reads as many pixels from b as a
    // has, with no end given for b.
    return a.width() == b.width() && a.height() == b.height() && std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), [](Rgba8 x, Rgba8 y) {
               return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
           });
}

class PetContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pombo-pets-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the string's own buffer, so pattern must be writable
        // and afterwards holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The log outlives a single test; without clearing it, a warning from an earlier test
        // could satisfy Log::Contains here.
        Log::Clear();
        Log::ToStderr(false);
    }
    void TearDown() override {
        Log::ToStderr(true);
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a leftover file cannot
        // abort the teardown.
        fs::remove_all(dir_, ec);
    }
    std::string In(const std::string& file) const { return (fs::path(dir_) / file).string(); }
    // A model of pet `index` whose skin is `skin`, written where the content folder keeps it.
    void WritePet(int index, TexturePtr skin) {
        Model model = petart::BuildPetModel(petart::PetDesignAt(index));
        model.nodes[0].materials[0]->SetMainTexture(std::move(skin));
        fs::create_directories(fs::path(In(petart::PetModelFile(index))).parent_path());
        // A failed ASSERT returns from this helper only; the calling test goes on, already marked
        // as failed.
        ASSERT_TRUE(SaveModel(model, In(petart::PetModelFile(index))));
    }

    std::string dir_;
};

TEST_F(PetContentTest, AMissingPetIsBuiltInCodeTheSameAsTheBundledOne) {
    PetContent empty(dir_);
    const auto model = empty.PetModel(4);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(Log::Contains("no model", LogLevel::Warning));
    const auto bundled = PetContent::Bundled().PetModel(4);
    // Find gives an index, negative when the node is absent, hence the two checks before nodes is
    // indexed.
    const int body = model->Find("Body"), bundledBody = bundled->Find("Body");
    ASSERT_GE(body, 0);
    ASSERT_GE(bundledBody, 0);
    EXPECT_EQ(model->nodes[body].mesh->vertexCount(), bundled->nodes[bundledBody].mesh->vertexCount());
    EXPECT_EQ(model->nodes[body].mesh->triangleCount(), bundled->nodes[bundledBody].mesh->triangleCount());
    EXPECT_TRUE(SamePixels(*empty.Skin(4), *PetContent::Bundled().Skin(4)));
    // Compares pointers, not contents: the second request must return the very same model.
    EXPECT_EQ(empty.PetModel(4), model) << "built once";
}

TEST_F(PetContentTest, ABrokenPetFileIsLoggedAndReplaced) {
    fs::create_directories(fs::path(In(petart::PetModelFile(1))).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // content looks for it.
    std::ofstream(In(petart::PetModelFile(1))) << "{ not a model";
    PetContent content(dir_);
    const auto model = content.PetModel(1);
    ASSERT_NE(model, nullptr);
    EXPECT_GE(model->Find("Body"), 0);
    EXPECT_TRUE(Log::Contains("built in code", LogLevel::Warning));
    EXPECT_EQ(content.Skin(1)->width(), kSkinSize);
}

struct SkinCase {
    const char* name;
    int size;
    uint8_t alpha;
    const char* logged;  // "" when nothing is wrong
};
void PrintTo(const SkinCase& c, std::ostream* os) { *os << c.name; }

class PetSkinFileTest : public PetContentTest, public ::testing::WithParamInterface<SkinCase> {};

// An authored skin is used as it is when it fits; the wrong size gives the painted one, holes are filled.
TEST_P(PetSkinFileTest, TheSkinIsAlwaysOpaqueAndOfTheSkinSize) {
    const SkinCase& c = GetParam();
    WritePet(6, Texture::Make(c.size, c.size, Rgba8{10, 200, 30, c.alpha}));
    PetContent content(dir_);
    const TexturePtr skin = content.Skin(6);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->width(), kSkinSize);
    EXPECT_EQ(skin->height(), kSkinSize);
    for (const Rgba8& p : skin->pixels()) ASSERT_EQ(p.a, 255);
    const bool authored = c.size == kSkinSize;
    // Green 200 marks the authored skin. The transparent case keeps it while alpha goes from 0 to
    // 255; the 64 pixel case must show another green at this pixel, since the painted skin
    // replaces it.
    EXPECT_EQ(skin->GetPixel(5, 5).g == 200, authored);
    if (*c.logged) EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Warning)) << c.logged;
}

INSTANTIATE_TEST_SUITE_P(Pets, PetSkinFileTest,
                         ::testing::Values(SkinCase{"FitsAsItIs", kSkinSize, 255, ""},
                                           SkinCase{"WithHolesIsMadeOpaque", kSkinSize, 0, ""},
                                           SkinCase{"TooSmallIsPaintedInCode", 64, 255, "painted in code"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetContentTest, AMissingRoomAndPicturesAreMadeInCode) {
    PetContent empty(dir_);
    const auto room = empty.RoomModel();
    ASSERT_NE(room, nullptr);
    EXPECT_GE(room->Find("Wall"), 0);
    EXPECT_GE(room->Find("Floor"), 0);
    // The wall must match pixel for pixel, while the tracked picture below is held only to its
    // name and size.
    EXPECT_TRUE(SamePixels(*empty.WallPicture(2), *PetContent::Bundled().WallPicture(2)));
    const TexturePtr picture = empty.TrackedPicture(1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name(), TrackedPictureName(1));
    EXPECT_EQ(picture->width(), PetContent::Bundled().TrackedPicture(1)->width());
    EXPECT_EQ(picture->height(), PetContent::Bundled().TrackedPicture(1)->height());
    EXPECT_TRUE(Log::Contains("no picture", LogLevel::Warning));
}

}  // namespace
}  // namespace pombo::pets
