// Links from the catalogue: whatever is accepted has a web scheme and no control, space or
// direction-override character.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/device/device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string url(reinterpret_cast<const char*>(data), size);
    if (!vexa::Device::IsOpenableUrl(url)) return 0;
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool web = scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
    if (!web) std::abort();
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) std::abort();
    if (url.find("\xE2\x80\xAE") != std::string::npos || url.find("\xE2\x81\xA6") != std::string::npos) std::abort();
    return 0;
}
