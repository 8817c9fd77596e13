#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace pombo {

const char* WindowKeysHelp() {
    return "Window keys:\n"
           "  mouse left        the first finger (tap, hold, drag)\n"
           "  hold Z + drag     a second finger mirrored through the screen centre (pinch, twist)\n"
           "  X                 shake the device (accelerometer)\n"
           "  arrow keys        turn the gyroscope (yaw and pitch)\n"
           "  Space, C          passed to the games as they are\n"
           "  F3                show the frame time\n"
           "  F12               save a screenshot into the data folder\n"
           "  Escape            quit\n";
}

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Pombo: the companion app of a children's art-and-toy brand"};
    app.footer(WindowKeysHelp());
    app.add_flag("--headless", o.headless, "Run with no window, stepping time by --frame-dt");
    app.add_option("--script", o.script, "Commands to run headless ('-' reads standard input)");
    app.add_option("--frame-dt", o.frameDt, "Frame length in seconds when headless")->check(CLI::Range(0.001, 0.5));
    app.add_option("--data-dir", o.dataDir, "Persistent data folder (settings store, pictures)");
    app.add_option("--log", o.logFile, "Write the log to this file instead of stderr");
    app.add_option("--events", o.eventsFile, "Write analytics events as JSON lines to this file");
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_flag("--software-painter", o.softwarePainter, "Draw headless with the old software renderer (for comparison)");
    app.add_flag("--stats", o.stats, "Log frames per second and the slowest frame every few seconds");
    app.add_option("--msaa", o.msaa, "Multisampling: 0 (off), 2 or 4 samples a pixel")->check(CLI::IsMember({0, 2, 4}));
    app.add_option("--scene", o.scene, "Start at this build scene or address instead of the start-up loader");
    app.add_flag("--offline", o.offline, "No network reachability");
    app.add_flag("--no-gyro", o.noGyro, "The device has no gyroscope");
    app.add_option("--device-model", o.deviceModel, "Device model name");
    app.add_option("--asset-base-url", o.assetBaseUrl, "Base URL of the remote catalogue and its pictures");
    app.add_option("--collector-url", o.collectorUrl, "Also POST analytics events to this URL");
    std::vector<std::string> consents;
    auto* consentOpt = app.add_option("--consents", consents, "Consents the analytics service asks for")->expected(0, -1);
    app.add_option("--consent-failure", o.consentFailure, "Make the analytics consent check fail with this text");
    app.add_option("--analytics-start-failure", o.analyticsStartFailure, "Make the analytics start fail with this text");
    app.add_option("--store-market-url", o.storeMarketUrl, "The app's store page (market link)");
    app.add_option("--store-web-url", o.storeWebUrl, "The app's store page (web page)");
    app.add_option("--where-to-buy-url", o.whereToBuyUrl, "The brand's where-to-buy page");
    app.add_option("--products-url", o.productsUrl, "The brand's products page");
    app.add_option("--privacy-url", o.privacyUrl, "The privacy-policy page");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (consentOpt->count() > 0) o.consents = consents;
    if (!o.script.empty()) o.headless = true;
    return std::nullopt;
}

}  // namespace pombo
