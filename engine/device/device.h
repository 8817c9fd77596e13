#pragma once
// The device the app runs on: reachability, model and memory, vibration, opening links, quitting.
// On a desktop each does the nearest real thing; every value can be set for tests and the command
// line. The state belongs to the running engine, so each engine starts from the defaults.
#include <functional>
#include <string>
#include <vector>

namespace vexa {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct DeviceState {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // Asked on every read when set (the app hands over the operating system's view); unset, the
    // fixed `reachability` above is the answer.
    std::function<NetworkReachability()> reachabilitySource;
    std::string model = "Desktop";
    int systemMemoryMB = 8192;
    int osLevel = 33;  // the platform API level the app reads
    int vibrations = 0;
    std::vector<std::string> openedUrls;
    // How a link reaches the system browser; unset: it is only logged (headless).
    std::function<bool(const std::string& url)> urlOpener;
};

class Device {
public:
    static DeviceState& state();

    static NetworkReachability internetReachability();
    static const std::string& model() { return state().model; }
    static int systemMemoryMB() { return state().systemMemoryMB; }
    static int osLevel() { return state().osLevel; }

    static void Vibrate();
    static int vibrationCount() { return state().vibrations; }

    // Opens an http or https link in the system browser. Any other scheme (the links may come from a
    // downloaded catalogue) is refused with an error in the log, and false is returned.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
};

}  // namespace vexa
