// A machine without an OpenGL ES driver: the headless app stops at once and says what is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

using testing::ReadFile;
using testing::RunPombo;

// The EGL loader reads its list of drivers from here: a list that does not exist leaves it with none.
class NoGlDriverTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/no_driver.json", 1); }
    void TearDown() override { unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES"); }
};

TEST_F(NoGlDriverTest, StopsWithOneLineSayingWhatIsMissingAndDrawsNothing) {
    const std::string dir = testing::MakeTempDir("pombo-no-gl");
    auto run = RunPombo("screenshot " + dir + "/shot.png\n", "--scene MenuScene");
    EXPECT_NE(run.exitCode, 0);
    const std::string log = ReadFile(run.logFile);
    EXPECT_NE(log.find("error: cannot draw headless: EGL has no surfaceless platform"), std::string::npos) << log;
    EXPECT_EQ(log.find("error:"), log.rfind("error:")) << "one line, not a cascade: " << log;
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));
}

}  // namespace
}  // namespace pombo
