/*
 * Checks saving a picture of the screen to the gallery and handing one to the share sheet, down to
 * the files on disk. Each test works in a temporary folder that holds both the gallery and the
 * application's data, over a scene of two flat colours that can be recognised again in the written
 * pictures. Saving and sharing finish some time after the call, so the tests step the engine's
 * time before they look. Results are read from the album folder, the share history, the permission
 * state and the log.
 */
#include "nails/share/share_emoji.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/device/permissions.h"
#include "engine/device/photo_gallery.h"
#include "engine/device/share_sheet.h"
#include "engine/render/image_codec.h"
#include "tests/support/case_names.h"
#include "tests/support/run_pombo.h"
#include "tests/support/scene_test.h"
#include "ui/kit/scene_kit.h"

namespace pombo::nails {
namespace {

namespace fs = std::filesystem;

// A green screen with a red square in the middle, a gallery and a data folder of its own.
class ShareEmojiTest : public testing::SceneTest {
protected:
    // The data path is shared by the whole process, so the old one is kept for TearDown. Both
    // folders are redirected before the component exists, so nothing it does can land outside the
    // temporary folder.
    void SetUp() override {
        root_ = testing::MakeTempDir("pombo-nails-share");
        savedData_ = vexa::Application::persistentDataPath();
        vexa::Application::SetDataPath(root_ + "/data");
        vexa::PhotoGallery::SetRoot(root_ + "/gallery");
        engine().CreateEmptyScene("Final");
        vexa::GameObject& canvas = kit::Canvas("Canvas");
        kit::Panel(canvas.transform(), "Back", kit::Place::Fill(), vexa::Color(0, 1, 0, 1));
        kit::Panel(canvas.transform(), "Hand", kit::Place::Centered({0, 0}, {200, 200}), vexa::Color(1, 0, 0, 1));
        share_ = &vexa::GameObject::Create("myShareEmoji").AddComponent<ShareEmoji>();
        Step();
    }
    // Runs after failed tests too, which matters here because one test points the data path at a
    // place that cannot be used. The error code keeps a failed removal from throwing.
    void TearDown() override {
        vexa::Application::SetDataPath(savedData_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // An album folder that does not exist yet gives an empty list, not an exception, thanks to the
    // error code. Sorting is needed because directory order is unspecified.
    std::vector<std::string> AlbumFiles() {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root_ + "/gallery/Pombolino", ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A full-screen opaque picture with the scene's colours in place.
    static void ExpectTheScreen(const std::string& file) {
        const vexa::TexturePtr picture = vexa::LoadImageFile(file);
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->width(), 1080);
        EXPECT_EQ(picture->height(), 1920);
        // The middle lies inside the 200 by 200 red square and the corner on the green backdrop,
        // so the two together show that the picture holds the scene and is not blank or of one
        // colour.
        const vexa::Rgba8 middle = picture->GetPixel(540, 960), corner = picture->GetPixel(10, 10);
        EXPECT_GT(middle.r, 200);
        EXPECT_LT(middle.g, 60);
        EXPECT_GT(corner.g, 200);
        EXPECT_EQ(corner.a, 255);
    }

    std::string root_, savedData_;
    ShareEmoji* share_ = nullptr;
};

// The steps straddle the delay: at 0.4 seconds nothing is written, at 0.7 the first capture is
// over, and only then comes the second press. The second file must get the next number and not
// replace the first.
TEST_F(ShareEmojiTest, TwoSavesGiveTwoGalleryPictures) {
    share_->OnTakePhoto();
    StepSeconds(0.4);
    EXPECT_TRUE(AlbumFiles().empty());  // the capture waits half a second
    StepSeconds(0.3);
    share_->OnTakePhoto();
    StepSeconds(1.0);
    ASSERT_EQ(AlbumFiles(), (std::vector<std::string>{"VIRA1.png", "VIRA2.png"}));
    ExpectTheScreen(root_ + "/gallery/Pombolino/VIRA1.png");
    EXPECT_TRUE(vexa::Log::Contains("Permission result: Granted"));
}

// Both calls come in the same frame, so both captures are pending at once and neither may cancel
// the other.
TEST_F(ShareEmojiTest, SaveAndSharePressedTogetherBothHappen) {
    share_->OnTakePhoto();
    share_->OnShare();
    StepSeconds(1.0);
    EXPECT_EQ(AlbumFiles().size(), 1u);
    EXPECT_EQ(vexa::ShareSheet::history().size(), 1u);
}

TEST_F(ShareEmojiTest, SharingTwiceWritesTheSameFileAndOpensTheSheetEachTime) {
    share_->OnShare();
    StepSeconds(1.0);
    share_->OnShare();
    StepSeconds(1.0);
    const auto& history = vexa::ShareSheet::history();
    ASSERT_EQ(history.size(), 2u);
    for (const auto& r : history) {
        EXPECT_EQ(r.file, ShareEmoji::SharedFilePath());
        EXPECT_EQ(r.subject, "VIRACreation");
        EXPECT_EQ(r.text, "");
    }
    // The braces are part of the real file name; no number is put in their place.
    EXPECT_EQ(fs::path(history[0].file).filename(), "VIRA{0}.png");
    ExpectTheScreen(ShareEmoji::SharedFilePath());
    int files = 0;
    // Adds 1 for each regular file and 0 for anything else, so folders in the cache do not count.
    for (const auto& e : fs::directory_iterator(vexa::Application::temporaryCachePath())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // no leftovers beside it
}

TEST_F(ShareEmojiTest, AGalleryThatCannotBeWrittenIsLoggedAndTheShareStillWorks) {
    // A plain file stands where a folder would be needed. Nothing can be created beneath it, which
    // makes the write fail whatever rights the test runs with.
    std::ofstream(root_ + "/not-a-folder") << "x";
    vexa::PhotoGallery::SetRoot(root_ + "/not-a-folder/gallery");
    share_->OnTakePhoto();
    StepSeconds(1.0);
    EXPECT_TRUE(vexa::Log::Contains("Permission result: Denied"));
    share_->OnShare();
    StepSeconds(1.0);
    EXPECT_EQ(vexa::ShareSheet::history().size(), 1u);
}

TEST_F(ShareEmojiTest, AShareFileThatCannotBeWrittenOpensNoSheet) {
    std::ofstream(root_ + "/blocked") << "x";
    vexa::Application::SetDataPath(root_ + "/blocked/data");  // its cache folder cannot be made
    share_->OnShare();
    StepSeconds(1.0);
    EXPECT_TRUE(vexa::ShareSheet::history().empty());
    EXPECT_TRUE(vexa::Log::Contains("ShareEmoji: cannot write", vexa::LogLevel::Error));
}

// The order in asked counts, as the vectors are compared whole: read comes before write.
struct AccessCase {
    const char* name;
    std::vector<std::string> grantedBefore;
    std::vector<std::string> asked;
};
void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

class ShareEmojiAccess : public ShareEmojiTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(ShareEmojiAccess, AsksOnlyForTheStoragePermissionsNotYetGranted) {
    // Grants are put straight into the shared state, so they leave no trace in the requests
    // compared below.
    for (const auto& p : GetParam().grantedBefore) vexa::Permission::state().granted.insert(p);
    share_->RequestAccess();
    EXPECT_EQ(vexa::Permission::state().requests, GetParam().asked);
}

const std::string kRead = vexa::Permission::kExternalStorageRead, kWrite = vexa::Permission::kExternalStorageWrite;

INSTANTIATE_TEST_SUITE_P(Access, ShareEmojiAccess,
                         ::testing::Values(AccessCase{"NoneGranted", {}, {kRead, kWrite}},
                                           AccessCase{"ReadGranted", {kRead}, {kWrite}},
                                           AccessCase{"BothGranted", {kRead, kWrite}, {}}),
                         vexa::testing::ByName{});

// The refusal must be set before RequestAccess. It yields a warning only, and the save that
// follows still puts one picture in the album.
TEST_F(ShareEmojiTest, ARefusedStoragePermissionStillSavesAndLogs) {
    vexa::Permission::Refuse(kWrite);
    share_->RequestAccess();
    EXPECT_TRUE(vexa::Log::Contains("permission: " + kWrite + " requested: refused", vexa::LogLevel::Warning));
    share_->OnTakePhoto();
    StepSeconds(1.0);
    EXPECT_EQ(AlbumFiles().size(), 1u);
}

}  // namespace
}  // namespace pombo::nails
