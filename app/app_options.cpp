/*
 * Turns the command line into an AppOptions and tells the caller whether to go on. Each option is
 * bound to a field of the caller's object, so a field whose option is absent keeps the default it
 * came with. Two values pass through locals first, because their text needs another step after
 * parsing: the consent list and the window size. A result without a value means go on; otherwise
 * it is the exit code.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace pombo {

// This is display text only and binds no keys, so a change to the window's keys has to be repeated
// here. The adjacent literals join into one string that lives as long as the program.
const char* WindowKeysHelp() {
    return "Window keys:\n"
           "  mouse left        the first finger (tap, hold, drag)\n"
           "  hold Z + drag     a second finger mirrored through the screen centre (pinch, twist)\n"
           "  X                 shake the device (accelerometer)\n"
           "  arrow keys        turn the gyroscope (yaw and pitch)\n"
           "  mouse right drag  look around (gyroscope)\n"
           "  Space, C          passed to the games as they are\n"
           "  F3                show the frame time\n"
           "  F12               save a full-size screenshot into <data>/screenshots\n"
           "  Escape            quit\n";
}

// Writes width and height only on success, so a refused text leaves the caller's values as they
// were.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "540x960" converts three items and
    // passes, "540x960p" converts four and "540x" only two, so both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    // Both bounds are inclusive: 64x8192 passes and 63x100 does not. Negative numbers, which %d
    // accepts, fail here too.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

// Everything is registered before the parse, and the parser writes through references, so the
// locals bound below must stay alive until it has finished.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Pombo: the companion app of a children's art-and-toy brand"};
    app.footer(WindowKeysHelp());
    app.add_flag("--headless", o.headless, "Run with no window, stepping time by --frame-dt");
    app.add_option("--script", o.script, "Commands to run headless ('-' reads standard input)");
    // The headless driver divides seconds by this value to count frames, so zero must not get
    // through. A value out of range ends in the catch below.
    app.add_option("--frame-dt", o.frameDt, "Frame length in seconds when headless")->check(CLI::Range(0.001, 0.5));
    app.add_option("--data-dir", o.dataDir, "Persistent data folder (settings store, pictures)");
    app.add_option("--log", o.logFile, "Write the log to this file instead of stderr");
    app.add_option("--events", o.eventsFile, "Write analytics events as JSON lines to this file");
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_flag("--stats", o.stats, "Log frames per second and the slowest frame every few seconds");
    app.add_option("--msaa", o.msaa, "Multisampling: 0 (off), 2 or 4 samples a pixel")->check(CLI::IsMember({0, 2, 4}));
    app.add_option("--scene", o.scene, "Start at this build scene or address instead of the start-up loader");
    app.add_flag("--offline", o.offline, "No network reachability");
    app.add_flag("--no-gyro", o.noGyro, "The device has no gyroscope");
    app.add_option("--camera", o.camera,
                   "The device camera: a /dev/videoN device, a video or picture file standing in, or 'test' for "
                   "the generated test scene (default: the V4L2 devices present, else the test scene)");
    app.add_option("--device-model", o.deviceModel, "Device model name");
    app.add_option("--asset-base-url", o.assetBaseUrl, "Base URL of the remote catalogue and its pictures");
    app.add_option("--collector-url", o.collectorUrl, "Also POST analytics events to this URL (queued durably)");
    app.add_option("--push-broker", o.pushBrokerUrl, "Push messages from this MQTT broker (mqtt://host:port); off when unset");
    // capture_default_str puts the field's present value into the help text, so the default is
    // written only in AppOptions.
    app.add_option("--push-topic", o.pushTopic, "The push messages' MQTT topic")->capture_default_str();
    app.add_option("--social-endpoint", o.socialEndpoint, "Report app activations to this http(s) URL; off when unset");
    // The field is an optional, and a plain vector cannot tell "not given" from "given with no
    // names". The values are therefore collected here and copied over only if the option was used.
    std::vector<std::string> consents;
    auto* consentOpt = app.add_option("--consents", consents, "Consents the analytics service asks for")->expected(0, -1);
    app.add_option("--consent-failure", o.consentFailure, "Make the analytics consent check fail with this text");
    app.add_option("--analytics-start-failure", o.analyticsStartFailure, "Make the analytics start fail with this text");
    app.add_option("--store-market-url", o.storeMarketUrl, "The app's store page (market link)");
    app.add_option("--store-web-url", o.storeWebUrl, "The app's store page (web page)");
    app.add_option("--where-to-buy-url", o.whereToBuyUrl, "The brand's where-to-buy page");
    app.add_option("--products-url", o.productsUrl, "The brand's products page");
    app.add_option("--privacy-url", o.privacyUrl, "The privacy-policy page");
    app.add_flag("--no-parental-gate", o.noParentalGate, "Open links without asking a grown-up first (test scripts)");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Window size in pixels, WIDTHxHEIGHT (default: fit the desktop)");
    app.add_flag("--landscape", o.landscape, "Start with the screen turned to landscape");
    app.add_option("--gallery-dir", o.galleryDir, "Save pictures into albums here instead of the pictures folder");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help arrives as an exception too. exit() prints the help or the error and
        // returns the matching code, 0 for help.
        return app.exit(e);
    }
    if (consentOpt->count() > 0) o.consents = consents;
    // With no size given, width and height stay 0, which stands for fitting the desktop.
    if (!windowSize.empty() && !ParseWindowSize(windowSize, o.windowWidth, o.windowHeight)) {
        std::cerr << "--window-size: expected WIDTHxHEIGHT between 64 and 8192, got '" << windowSize << "'\n";
        return 2;
    }
    // A script implies headless, so --script alone is enough and main never opens a window for it.
    if (!o.script.empty()) o.headless = true;
    return std::nullopt;
}

}  // namespace pombo
