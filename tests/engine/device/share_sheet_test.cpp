/*
 * Fills the share sheet with a file, subject and text, shares it, and checks the history, the log
 * and the files on disk. Headless mode only records the share, while desktop mode also copies the
 * file into a shares folder under the data path. The sheet is static state that one share after
 * another reuses, so several tests share twice to show what is carried over and what is not.
 */
#include "engine/device/share_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the content checks would report as a mismatch.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A data folder of its own and the headless flag put back afterwards.
class ShareSheetTest : public testing::EngineTest {
public:
    void SetUp() override {
        // Both settings are read before anything changes them, because TearDown puts these values
        // back for the tests that follow.
        savedData_ = Application::persistentDataPath();
        savedHeadless_ = Application::isHeadless();
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("paint3d-share-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "pictures");
        Application::SetDataPath((root_ / "data").string());
        picture_ = root_ / "pictures" / "mi-mascota.png";
        std::ofstream(picture_, std::ios::binary) << "picture bytes";
    }
    void TearDown() override {
        Application::SetDataPath(savedData_);
        Application::SetHeadless(savedHeadless_);
        fs::remove_all(root_);
    }

    fs::path root_, picture_;

private:
    std::string savedData_;
    bool savedHeadless_ = false;
};

TEST_F(ShareSheetTest, HeadlessShareIsLoggedAndRecordedOnly) {
    Application::SetHeadless(true);
    ShareSheet::AddFile(picture_.string());
    ShareSheet::SetSubject("Mi mascota");
    ShareSheet::SetText("¡Mira mi mascota!");
    ASSERT_TRUE(ShareSheet::Share());
    ASSERT_EQ(ShareSheet::history().size(), 1u);
    const ShareRecord& r = ShareSheet::history()[0];
    EXPECT_EQ(r.file, picture_.string());
    EXPECT_EQ(r.subject, "Mi mascota");
    EXPECT_EQ(r.text, "¡Mira mi mascota!");
    EXPECT_EQ(r.copiedTo, "");
    // The folder itself must be absent, so a headless share may not even prepare for a copy.
    EXPECT_FALSE(fs::exists(root_ / "data" / "shares"));
    EXPECT_TRUE(Log::Contains("share: file='" + picture_.string() + "' subject='Mi mascota'"));

    // The sheet starts afresh: a text alone is shared without the earlier file.
    ShareSheet::SetText("Solo texto");
    ASSERT_TRUE(ShareSheet::Share());
    ASSERT_EQ(ShareSheet::history().size(), 2u);
    EXPECT_EQ(ShareSheet::history()[1].file, "");
    EXPECT_EQ(ShareSheet::history()[1].subject, "");
    EXPECT_EQ(ShareSheet::history()[1].text, "Solo texto");
}

TEST_F(ShareSheetTest, DesktopShareCopiesIntoTheSharesFolder) {
    Application::SetHeadless(false);
    for (int i = 0; i < 2; ++i) {
        ShareSheet::AddFile(picture_.string());
        ShareSheet::SetSubject("Mi mascota");
        ASSERT_TRUE(ShareSheet::Share());
    }
    ASSERT_EQ(ShareSheet::history().size(), 2u);
    const fs::path first = root_ / "data" / "shares" / "mi-mascota.png";
    // The number goes before the extension and starts at 2, the first copy having kept the plain
    // name.
    const fs::path second = root_ / "data" / "shares" / "mi-mascota (2).png";
    EXPECT_EQ(fs::path(ShareSheet::history()[0].copiedTo), first);
    EXPECT_EQ(fs::path(ShareSheet::history()[1].copiedTo), second) << "an earlier share is not overwritten";
    EXPECT_EQ(ReadAll(first), "picture bytes");
    EXPECT_EQ(ReadAll(second), "picture bytes");
    EXPECT_TRUE(Log::Contains("copied to '" + first.string() + "'"));
}

TEST_F(ShareSheetTest, FilesThatCannotBeSharedFailWithNothingRecorded) {
    // The shell text is handled as a plain path: nothing expands it, and it fails simply because
    // no such file exists.
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing", (root_ / "pictures" / "nope.png").string(), "does not exist"},
        {"folder", (root_ / "pictures").string(), "not a regular file"},
        {"empty name", "", "no file name"},
        {"shell text", "$(rm -rf ~)", "does not exist"},
    };
    for (bool headless : {true, false}) {
        Application::SetHeadless(headless);
        for (const Case& c : cases) {
            // Cleared for each case, since "does not exist" is the reason in two rows and an older
            // line would satisfy the check.
            Log::Clear();
            // A valid file goes in first, so the share has to fail even though a good file was
            // added before the bad one.
            ShareSheet::AddFile(picture_.string());
            ShareSheet::AddFile(c.path);
            ShareSheet::SetSubject("Mi mascota");
            EXPECT_FALSE(ShareSheet::Share()) << c.name;
            EXPECT_TRUE(Log::Contains(c.reason, LogLevel::Error)) << c.name;
            EXPECT_TRUE(ShareSheet::history().empty()) << c.name;
        }
    }
    EXPECT_FALSE(fs::exists(root_ / "data" / "shares" / "mi-mascota.png")) << "checked before anything is copied";
    Log::Clear();
    // Nothing was added since the last failure, so this message also proves that a failed share
    // empties the sheet.
    EXPECT_FALSE(ShareSheet::Share());
    EXPECT_TRUE(Log::Contains("nothing to share", LogLevel::Error));
    // A failed share does not stick to the next one.
    ShareSheet::AddFile(picture_.string());
    // Runs in desktop mode, the last value of the loop, and so comes after the check that no copy
    // was made.
    EXPECT_TRUE(ShareSheet::Share());
}

TEST_F(ShareSheetTest, StateBelongsToTheRunningEngine) {
    Application::SetHeadless(true);
    ShareSheet::AddFile(picture_.string());
    ASSERT_TRUE(ShareSheet::Share());
    // The engine is destroyed before the next one is built, so the two never overlap.
    engine_.reset();
    engine_ = std::make_unique<Engine>(clock_);
    EXPECT_TRUE(ShareSheet::history().empty());
}

}  // namespace
}  // namespace vexa
