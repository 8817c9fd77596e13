/*
 * Keeps the app-wide settings in one static record and works out the data and cache folders.
 * Start-up code may set the path; otherwise the first request for either folder falls back to
 * DefaultDataPath, and SetDataPath fills in and creates both together.
 */
#include "engine/core/application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vexa {
namespace {
struct Paths {
    std::string data;
    std::string cache;
    bool headless = false;
    std::string version = "0.0.0";
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
};
Paths& paths() {
    static Paths p;
    return p;
}
}  // namespace

std::string Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset; without both, the folder is relative to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pombo";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pombo";
    return "pombo-data";
}

void Application::SetDataPath(const std::string& dataDir) {
    namespace fs = std::filesystem;
    fs::path data = fs::absolute(fs::path(dataDir)).lexically_normal();
    // A trailing slash leaves an empty file name: "/x/app/" becomes "/x/app", giving the cache
    // "/x/app-cache" rather than a "-cache" folder inside the data folder.
    if (!data.has_filename()) data = data.parent_path();
    fs::path cache = data.parent_path() / (data.filename().string() + "-cache");
    std::error_code ec;
    fs::create_directories(data, ec);
    if (ec) Log::Error("cannot create the data folder " + data.string() + ": " + ec.message());
    fs::create_directories(cache, ec);
    if (ec) Log::Error("cannot create the cache folder " + cache.string() + ": " + ec.message());
    // Stored even when a folder could not be created; the error is only logged.
    paths().data = data.string();
    paths().cache = cache.string();
}

const std::string& Application::persistentDataPath() {
    if (paths().data.empty()) SetDataPath(DefaultDataPath());
    return paths().data;
}

const std::string& Application::temporaryCachePath() {
    if (paths().cache.empty()) SetDataPath(DefaultDataPath());
    return paths().cache;
}

std::string Application::version() { return paths().version; }
void Application::SetVersion(std::string version) { paths().version = std::move(version); }
std::string Application::fontPath() { return paths().fonts; }
void Application::SetFontPath(std::string folder) { paths().fonts = std::move(folder); }

void Application::Quit() {
    if (auto* e = Engine::currentOrNull()) e->RequestQuit();
}

bool Application::isHeadless() { return paths().headless; }
void Application::SetHeadless(bool headless) { paths().headless = headless; }

}  // namespace vexa
