#pragma once
// Whether a window can be shown at all: an X display, a Wayland socket, or a video driver the user
// chose on purpose. Without one the app says so and how to run headless, instead of running unseen.
#include <functional>
#include <string>

namespace pombo {

struct DisplayEnvironment {
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY (a name in the runtime folder, or a path)
    std::string runtimeDir;      // XDG_RUNTIME_DIR
    std::string videoDriver;     // SDL_VIDEODRIVER

    static DisplayEnvironment FromProcess();
};

// `socketExists` answers for a path; the default looks at the file system.
bool HasDisplay(const DisplayEnvironment& env, const std::function<bool(const std::string&)>& socketExists = {});

// The one line printed when there is none.
const char* NoDisplayMessage();

}  // namespace pombo
