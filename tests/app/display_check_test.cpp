/*
 * Checks how the app decides whether it can open a window. HasDisplay is tried on made-up
 * environments with a made-up set of sockets, so the result does not depend on the machine. The
 * last test then runs the real program without a display and reads its exit status and message.
 */
#include "app/display_check.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/case_names.h"
#include "tests/support/run_pombo.h"

namespace pombo {
namespace {

// env lists the X display, the Wayland name, the runtime folder and the video driver, in that
// order.
struct DisplayCase {
    const char* name;
    DisplayEnvironment env;
    std::set<std::string> sockets;
    bool expected;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayCheck : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheck, FindsAnXDisplayOrAWaylandSocket) {
    const auto& c = GetParam();
    // Stands in for the file system: a path exists only if the case lists it.
    EXPECT_EQ(HasDisplay(c.env, [&](const std::string& p) { return c.sockets.count(p) > 0; }), c.expected);
}

// A Wayland name alone is not enough; its socket must exist. NoRuntimeFolder lists "/wayland-0" so
// that joining an empty folder and the name would wrongly succeed.
const DisplayCase kCases[] = {
    {"Nothing", {}, {}, false},
    {"XDisplay", {":0", "", "", ""}, {}, true},
    {"WaylandByName", {"", "wayland-1", "/run/user/1000", ""}, {"/run/user/1000/wayland-1"}, true},
    {"WaylandNamedButNoSocket", {"", "wayland-1", "/run/user/1000", ""}, {}, false},
    {"DefaultWaylandSocket", {"", "", "/run/user/1000", ""}, {"/run/user/1000/wayland-0"}, true},
    {"WaylandByPath", {"", "/tmp/w.sock", "", ""}, {"/tmp/w.sock"}, true},
    {"NoRuntimeFolder", {"", "wayland-0", "", ""}, {"/wayland-0"}, false},
    {"ChosenVideoDriver", {"", "", "", "offscreen"}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Environments, DisplayCheck, ::testing::ValuesIn(kCases),
                         vexa::testing::ByName());

TEST(DisplayCheck, TheBinarySaysInOneLineThatThereIsNoDisplayAndStops) {
    const std::string dir = testing::MakeTempDir("pombo-nodisplay");
    // Unsets each display variable and points the runtime folder at an empty one, so the tester's
    // own desktop is not found. The time limit ends a program that fails to stop.
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=") + dir +
                            " timeout 60 '" + POMBO_BINARY + "' --data-dir '" + dir + "/data' > '" + dir +
                            "/out' 2> '" + dir + "/err'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const std::string err = testing::ReadFile(dir + "/err");
    // Compares the whole error output, so an extra line would fail too.
    EXPECT_EQ(err, std::string(NoDisplayMessage()) + "\n");
    EXPECT_NE(err.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace pombo
