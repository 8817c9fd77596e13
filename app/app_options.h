#pragma once
// Everything the command line can set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pombo {

struct AppOptions {
    bool headless = false;
    std::string script;          // "-" reads standard input
    double frameDt = 1.0 / 60.0;
    std::string dataDir;         // empty: the user's data folder
    std::string logFile;
    std::string eventsFile;      // empty: events.jsonl in the data folder
    uint32_t seed = 12345;
    std::string scene;           // start here instead of the start-up loader
    // Device and network
    bool offline = false;
    bool noGyro = false;
    std::string camera;          // a /dev/videoN device, a video or picture file, or "test"; empty: look for devices
    std::string deviceModel = "Desktop";
    std::string assetBaseUrl;    // empty: the bundled content
    std::string collectorUrl;
    std::string pushBrokerUrl;
    std::string pushTopic = "pombo/push";
    std::string socialEndpoint;
    std::optional<std::vector<std::string>> consents;  // what the analytics consent check answers
    std::string consentFailure;                        // makes the consent check fail with this text
    std::string analyticsStartFailure;
    // Links
    std::string storeMarketUrl, storeWebUrl, whereToBuyUrl, productsUrl, privacyUrl;
    bool noParentalGate = false;  // links open at once, for scripts
    bool showHelpKeys = false;
    // Window
    int windowWidth = 0, windowHeight = 0;  // 0: fit the desktop
    bool landscape = false;                 // start with the screen turned
    // Where saved pictures go; empty: the user's pictures folder
    std::string galleryDir;
    // Drawing
    bool stats = false;            // frames per second and the slowest frame in the log
    int msaa = 0;                  // samples per pixel: 0 (off), 2 or 4
};

// The keys that stand in for what a desktop lacks, as shown by --help.
const char* WindowKeysHelp();

// "540x960" into its two numbers; false for anything else or a size out of 64..8192.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Parses argv; returns an exit code to stop with (0 after --help), or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace pombo
