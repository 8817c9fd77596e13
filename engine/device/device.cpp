#include "engine/device/device.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include <curl/curl.h>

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

namespace {
// Bytes that have no place in a link handed to another program: controls, spaces, and the
// direction marks and overrides that make a host read differently from what it is.
bool HasHiddenCharacters(const std::string& url) {
    for (size_t i = 0; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c == 0x7f) return true;
        if (c == 0xC2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) < 0xA0) return true;  // C1
        if (c == 0xE2 && i + 2 < url.size()) {
            auto b1 = static_cast<unsigned char>(url[i + 1]);
            auto b2 = static_cast<unsigned char>(url[i + 2]);
            if (b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE))) return true;
            if (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9) return true;
        }
    }
    return false;
}

std::string UrlPart(CURLU* handle, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string out(value);
    curl_free(value);
    return out;
}
}  // namespace

bool Device::IsOpenableUrl(const std::string& url) {
    // The scheme ends at the first colon and "//" must follow it: curl reads "http:/a://b" as a link.
    auto slashes = url.find(':');
    if (slashes == std::string::npos || url.compare(slashes, 3, "://") != 0 || HasHiddenCharacters(url)) return false;
    // curl reads "http:///etc/passwd" as the host "etc"; a link must name its host right away.
    if (slashes + 3 >= url.size() || std::string_view("/\\?#").find(url[slashes + 3]) != std::string_view::npos) return false;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    std::string scheme = UrlPart(handle.get(), CURLUPART_SCHEME);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    std::string host = UrlPart(handle.get(), CURLUPART_HOST);
    if (host.empty() || host == "[]") return false;
    // curl refuses ports past 65535 itself; port 0 reaches nothing.
    std::string port = UrlPart(handle.get(), CURLUPART_PORT);
    return port != "0";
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
