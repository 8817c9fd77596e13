/*
 * Saves pictures into album folders below a temporary root and checks the resulting names, file
 * contents, permission results and log lines. Plain tests cover numbering and folders that cannot
 * be written; parameterised ones cover refused names, number patterns and the choice of the
 * pictures folder. The save tests depend on the root set for the gallery before each of them,
 * while the pattern and folder tests call functions that take their whole input as arguments and
 * need no engine.
 */
#include "engine/device/photo_gallery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/render/texture.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_pombo.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// Gives each test its own root folder, so numbering starts from an empty album and a test can
// break permissions without touching another test's files.
class PhotoGalleryTest : public testing::EngineTest {
protected:
    void SetUp() override {
        root_ = pombo::testing::MakeTempDir("pombo-gallery");
        PhotoGallery::SetRoot(root_);
    }
    void TearDown() override {
        // The error_code overloads report a failure here instead of throwing, so a cleanup problem
        // does not end the test run.
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    std::string root_;
};

TEST_F(PhotoGalleryTest, PicturesAreNumberedAndNeverReplaced) {
    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        GallerySaveResult r = PhotoGallery::SaveBytes("picture " + std::to_string(i), "Pombolino", "VIRA{0}.png");
        EXPECT_EQ(r.permission, GalleryPermission::Granted);
        saved.push_back(r.path);
    }
    // Numbers start at 1 although the loop starts at 0, so "picture 0" is in VIRA1.png and
    // "picture 2" in VIRA3.png.
    EXPECT_EQ(saved, (std::vector<std::string>{root_ + "/Pombolino/VIRA1.png", root_ + "/Pombolino/VIRA2.png",
                                               root_ + "/Pombolino/VIRA3.png"}));
    EXPECT_EQ(pombo::testing::ReadFile(saved[0]), "picture 0");
    EXPECT_EQ(pombo::testing::ReadFile(saved[2]), "picture 2");
    EXPECT_TRUE(Log::Contains("gallery: saved " + saved[1]));
}

TEST_F(PhotoGalleryTest, AGapLeftByADeletedPictureIsFilledFirst) {
    for (int i = 0; i < 3; ++i) PhotoGallery::SaveBytes("x", "Pombolino", "VIRA{0}.png");
    fs::remove(root_ + "/Pombolino/VIRA2.png");
    // The lowest free number is taken, so with 1 and 3 present the new picture becomes 2, not 4.
    // VIRA3.png must keep its old content.
    EXPECT_EQ(PhotoGallery::SaveBytes("new", "Pombolino", "VIRA{0}.png").path, root_ + "/Pombolino/VIRA2.png");
    EXPECT_EQ(pombo::testing::ReadFile(root_ + "/Pombolino/VIRA3.png"), "x");
}

TEST_F(PhotoGalleryTest, ATextureIsSavedAsPng) {
    std::vector<Rgba8> pixels(4 * 2, Rgba8{255, 0, 0, 255});
    TexturePtr t = Texture::FromPixels(4, 2, std::move(pixels), "red");
    GallerySaveResult r = PhotoGallery::SaveImage(*t, "Pombolino", "VIRA{0}.png");
    ASSERT_FALSE(r.path.empty());
    // A PNG file begins with one non-ASCII byte followed by the letters PNG, hence the offset of
    // 1.
    EXPECT_EQ(pombo::testing::ReadFile(r.path).substr(1, 3), "PNG");
}

TEST_F(PhotoGalleryTest, AnAlbumThatCannotBeWrittenIsDeniedAndLogged) {
    // The superuser is not held back by permission bits, so the denial below could not be
    // provoked.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    fs::create_directories(root_ + "/Locked");
    // Read and execute without write: the folder can be listed and entered, but no file can be
    // created in it.
    fs::permissions(root_ + "/Locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(PhotoGallery::CheckPermission("Locked"), GalleryPermission::Denied);
    EXPECT_TRUE(Log::Contains("gallery: permission denied", LogLevel::Warning));
    GallerySaveResult r = PhotoGallery::SaveBytes("x", "Locked", "VIRA{0}.png");
    EXPECT_EQ(r.permission, GalleryPermission::Denied);
    EXPECT_TRUE(r.path.empty());
    // The test never creates "Open", so a missing album counts as granted when it can be made
    // under the root. It also shows that the denial belongs to the one album.
    EXPECT_EQ(PhotoGallery::CheckPermission("Open"), GalleryPermission::Granted);
}

TEST_F(PhotoGalleryTest, ARootThatIsAFileIsDenied) {
    const std::string file = root_ + "/not-a-folder";
    std::ofstream(file) << "x";
    // A folder cannot be created below a regular file, so the failure comes from the root and not
    // from the album name.
    PhotoGallery::SetRoot(file);
    EXPECT_EQ(PhotoGallery::SaveBytes("x", "Pombolino", "VIRA{0}.png").permission, GalleryPermission::Denied);
}

TEST_F(PhotoGalleryTest, AnAlbumNameTakenByAFileIsDeniedAndTheFileKept) {
    std::ofstream(root_ + "/Pombolino") << "not an album";
    EXPECT_EQ(PhotoGallery::SaveBytes("x", "Pombolino", "VIRA{0}.png").permission, GalleryPermission::Denied);
    EXPECT_TRUE(Log::Contains("gallery: permission denied", LogLevel::Warning));
    // The denied save must not clear the way by deleting or overwriting the file that holds the
    // album's name.
    EXPECT_EQ(pombo::testing::ReadFile(root_ + "/Pombolino"), "not an album");
}

struct NameCase {
    const char* name;
    const char* album;
    const char* pattern;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Combines the temporary root of the fixture with a table parameter, because these cases have to
// inspect the disk after a refusal.
class PhotoGalleryRefuses : public PhotoGalleryTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PhotoGalleryRefuses, NamesThatWouldLeaveTheAlbum) {
    GallerySaveResult r = PhotoGallery::SaveBytes("x", GetParam().album, GetParam().pattern);
    EXPECT_TRUE(r.path.empty());
    EXPECT_TRUE(Log::Contains("gallery: refused", LogLevel::Error));
    // No picture anywhere: not in an album, not beside the root.
    for (const auto& e : fs::recursive_directory_iterator(root_))
        if (e.is_regular_file()) ADD_FAILURE() << e.path();
    // From root/Pombolino the climbing pattern leads to root/escaped1.png, which the walk above
    // would find. This looks one level higher, where the walk does not reach.
    EXPECT_FALSE(fs::exists(fs::path(root_).parent_path() / "escaped1.png"));
}

// Each row spoils either the album or the pattern and keeps the other valid, so a refusal can be
// traced to a single value.
const NameCase kBadNames[] = {
    {"ParentAlbum", "..", "VIRA{0}.png"},
    {"AlbumWithASlash", "../escape", "VIRA{0}.png"},
    {"AbsoluteAlbum", "/tmp", "VIRA{0}.png"},
    {"DotAlbum", ".", "VIRA{0}.png"},
    {"EmptyAlbum", "", "VIRA{0}.png"},
    {"BackslashAlbum", "a\\b", "VIRA{0}.png"},
    {"ControlCharacterAlbum", "a\nb", "VIRA{0}.png"},
    {"PatternClimbsOut", "Pombolino", "../escaped{0}.png"},
    {"PatternWithAFolder", "Pombolino", "sub/VIRA{0}.png"},
    {"PatternIsParent", "Pombolino", ".."},
    {"EmptyPattern", "Pombolino", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, PhotoGalleryRefuses, ::testing::ValuesIn(kBadNames),
                         vexa::testing::ByName());

struct PatternCase {
    const char* name;
    const char* pattern;
    int n;
    const char* expected;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name << ": \"" << c.pattern << "\" number " << c.n; }

class GalleryPatterns : public ::testing::TestWithParam<PatternCase> {};

// With a {0} the number replaces it, at 12 as at 1. Without one, number 1 leaves the name alone
// and a later number goes before the extension: "mano.png" with 2 gives "mano2.png", and "mano"
// gives "mano2".
TEST_P(GalleryPatterns, TheNumberGoesWhereThePatternSays) {
    EXPECT_EQ(PhotoGallery::NameFor(GetParam().pattern, GetParam().n), GetParam().expected);
}

const PatternCase kPatterns[] = {
    {"First", "VIRA{0}.png", 1, "VIRA1.png"},
    {"Twelfth", "VIRA{0}.png", 12, "VIRA12.png"},
    {"NumberInFront", "{0}-mano.png", 3, "3-mano.png"},
    {"NoPlaceFirstKeepsTheName", "mano.png", 1, "mano.png"},
    {"NoPlaceSecondBeforeTheExtension", "mano.png", 2, "mano2.png"},
    {"NoPlaceNoExtension", "mano", 2, "mano2"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, GalleryPatterns, ::testing::ValuesIn(kPatterns),
                         vexa::testing::ByName());

// The two maps stand in for the process environment and the disk, so a case does not depend on the
// machine that runs it.
struct FolderCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::map<std::string, std::string> files;
    const char* expected;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PicturesFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PicturesFolder, ComesFromTheXdgUserDirs) {
    const FolderCase& c = GetParam();
    // An unset variable reads as an empty string, and so does a missing file in the reader below;
    // the lookup cannot tell unset from empty.
    auto env = [&](const char* name) {
        auto it = c.env.find(name);
        return it == c.env.end() ? std::string() : it->second;
    };
    auto read = [&](const std::string& path) {
        auto it = c.files.find(path);
        return it == c.files.end() ? std::string() : it->second;
    };
    EXPECT_EQ(PhotoGallery::PicturesFolder(env, read), c.expected);
}

// The rows show the order of choice: an absolute XDG_PICTURES_DIR, then the entry in
// user-dirs.dirs, then Pictures under HOME, then nothing. In RelativeValueIsIgnored both "fotos"
// and "Imagenes" lack a leading slash, so both are passed over and the result is
// /home/ana/Pictures.
const FolderCase kFolders[] = {
    {"VariableWins", {{"XDG_PICTURES_DIR", "/data/fotos"}, {"HOME", "/home/ana"}},
     {{"/home/ana/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Imagenes\"\n"}}, "/data/fotos"},
    {"UserDirsFile", {{"HOME", "/home/ana"}},
     {{"/home/ana/.config/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\nXDG_PICTURES_DIR=\"$HOME/Imágenes\"\n"}},
     "/home/ana/Imágenes"},
    {"UserDirsUnderXdgConfigHome", {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/cfg"}},
     {{"/cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/fotos\"\n"}}, "/srv/fotos"},
    {"NoFileFallsBackToPictures", {{"HOME", "/home/ana"}}, {}, "/home/ana/Pictures"},
    {"RelativeValueIsIgnored", {{"HOME", "/home/ana"}, {"XDG_PICTURES_DIR", "fotos"}},
     {{"/home/ana/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"Imagenes\"\n"}}, "/home/ana/Pictures"},
    {"NoHomeNoFolder", {}, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Environments, PicturesFolder, ::testing::ValuesIn(kFolders),
                         vexa::testing::ByName());

}  // namespace
}  // namespace vexa
