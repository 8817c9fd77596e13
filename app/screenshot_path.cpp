/*
 * Picks an unused PNG name in a folder from the local time, adding a counter when the name is
 * taken.
 */
#include "app/screenshot_path.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace pombo {

std::string NewScreenshotPath(const std::string& folder, std::chrono::system_clock::time_point now) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This check decides, not the result of the create call, so a folder that already exists is
    // fine.
    if (!fs::is_directory(folder, ec)) return {};

    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The part within the second, 0 to 999; padding makes 7 into 007, so names sort by time.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char base[64];
    std::snprintf(base, sizeof base, "pombo-%s-%03d", stamp, static_cast<int>(millis));

    for (int n = 1;; ++n) {
        const std::string name = std::string(base) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        const fs::path path = fs::path(folder) / name;
        if (!fs::exists(path, ec)) return path.string();
    }
}

}  // namespace pombo
