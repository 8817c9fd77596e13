/*
 * Decides from four environment variables whether opening a window is worth trying, checking the
 * cheap signs first and the file system last. The variables travel in a struct and the socket test
 * can be passed in, so the decision can run without a real display.
 */
#include "app/display_check.h"

#include <sys/stat.h>

#include <cstdlib>

namespace pombo {
namespace {

// An unset variable and an empty one both come back as empty text.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool IsSocket(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
    return {Env("DISPLAY"), Env("WAYLAND_DISPLAY"), Env("XDG_RUNTIME_DIR"), Env("SDL_VIDEODRIVER")};
}

bool HasDisplay(const DisplayEnvironment& env, const std::function<bool(const std::string&)>& socketExists) {
    if (!env.videoDriver.empty()) return true;  // chosen by hand (dummy, offscreen, kmsdrm...)
    if (!env.display.empty()) return true;
    const auto exists = socketExists ? socketExists : IsSocket;
    // Wayland compositors listen on "wayland-0" unless told otherwise.
    const std::string name = env.waylandDisplay.empty() ? "wayland-0" : env.waylandDisplay;
    if (name.front() == '/') return exists(name);
    // With "/run/user/1000" and no Wayland name, this looks for "/run/user/1000/wayland-0".
    return !env.runtimeDir.empty() && exists(env.runtimeDir + "/" + name);
}

const char* NoDisplayMessage() {
    return "pombo: there is no display (no DISPLAY and no Wayland socket); to run without a window use "
           "pombo --headless --script FILE";
}

}  // namespace pombo
