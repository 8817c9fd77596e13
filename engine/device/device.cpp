#include "engine/device/device.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vexa {

DeviceState& Device::state() {
    Engine& e = Engine::current();
    if (DeviceState* s = e.FindService<DeviceState>()) return *s;
    return e.SetService(std::make_unique<DeviceState>());
}

NetworkReachability Device::internetReachability() {
    const DeviceState& s = state();
    return s.reachabilitySource ? s.reachabilitySource() : s.reachability;
}

void Device::Vibrate() {
    state().vibrations++;
    Log::Message("vibrate");
}

bool Device::IsOpenableUrl(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    if (url.size() == colon + 3) return false;  // no host
    // Control characters and spaces have no place in a link handed to another program.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("refused to open the link '" + url + "': only http and https links are opened");
        return false;
    }
    DeviceState& s = state();
    s.openedUrls.push_back(url);
    Log::Message("open url: " + url);
    if (s.urlOpener && !s.urlOpener(url)) {
        Log::Warning("the system browser did not open " + url);
        return false;
    }
    return true;
}

}  // namespace vexa
