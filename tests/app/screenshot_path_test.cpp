/*
 * Checks how a screenshot path is chosen: the folder is created on demand, names never repeat
 * among the shots taken here, and failure is an empty string. One fixed time is passed to several
 * calls to force name clashes, and a file is written under each of the first two names before the
 * next is requested.
 */
#include "app/screenshot_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

TEST(ScreenshotPath, EachShotGetsItsOwnNameInTheFolderItMakes) {
    const std::string folder = testing::MakeTempDir("pombo-shots") + "/screenshots";
    const auto now = std::chrono::system_clock::now();
    const std::string first = NewScreenshotPath(folder, now);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::filesystem::path(first).parent_path(), folder);
    EXPECT_EQ(std::filesystem::path(first).extension(), ".png");
    std::ofstream(first) << "x";
    // The same millisecond again: a second name, the first file untouched.
    const std::string second = NewScreenshotPath(folder, now);
    EXPECT_NE(second, first);
    std::ofstream(second) << "y";
    const std::string third = NewScreenshotPath(folder, now);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // A later moment sorts after.
    const std::string later = NewScreenshotPath(folder, now + std::chrono::seconds(61));
    EXPECT_GT(std::filesystem::path(later).filename().string(), std::filesystem::path(first).filename().string());
    EXPECT_EQ(testing::ReadFile(first), "x");
}

TEST(ScreenshotPath, AFolderThatCannotBeMadeGivesNoPath) {
    const std::string dir = testing::MakeTempDir("pombo-shots");
    // A regular file stands where a parent directory is needed, so creating the folder fails.
    std::ofstream(dir + "/file") << "x";
    EXPECT_EQ(NewScreenshotPath(dir + "/file/screenshots"), "");
}

}  // namespace
}  // namespace pombo
