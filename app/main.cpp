// pombo: the app in a window, or headless from a script.
#include <fstream>
#include <iostream>

#include "app/app_host.h"
#include "app/app_options.h"
#include "app/display_check.h"
#include "app/headless_driver.h"
#include "app/window_runner.h"
#include "engine/core/log.h"

// Starts the app in stages, each needing the one before: options, log file, display check, host,
// then the window or the script. The display is checked before the host is built, so a missing one
// costs no start-up work. The exit code is 1 for a failed boot, 2 for an unusable file and 3 for
// no display.
int main(int argc, char** argv) {
    pombo::AppOptions options;
    if (auto exitCode = pombo::ParseOptions(argc, argv, options)) return *exitCode;
    if (!options.logFile.empty() && !vexa::Log::OpenFile(options.logFile)) {
        std::cerr << "cannot write the log file " << options.logFile << "\n";
        return 2;
    }

    if (!options.headless && !pombo::HasDisplay(pombo::DisplayEnvironment::FromProcess())) {
        std::cerr << pombo::NoDisplayMessage() << "\n";
        return 3;
    }

    pombo::AppHost host(options);
    if (!host.Boot()) return 1;
    if (!options.headless) return pombo::RunWindow(host);

    pombo::HeadlessDriver driver(host, std::cout, std::cerr);
    driver.SetScreenshotWriter([&host](const std::string& path, std::string* error) { return host.SaveScreenshot(path, error); });
    // Both cases read standard input, but only an explicit "-" asks for the "done N" lines.
    if (options.script.empty() || options.script == "-") return driver.Run(std::cin, options.script == "-");
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "cannot read the script " << options.script << "\n";
        return 2;
    }
    return driver.Run(script, false);
}
