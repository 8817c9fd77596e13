// The house ads' catalogue look-ups: any text gives a link and a type (the defaults when it does not
// parse), never a crash or an exception.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/nag_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* nag : {"a.png", "b.mp4", ""}) {
        const std::string url = pombo::NagCatalogue::UrlOf(text, nag, "https://default.example/");
        const std::string type = pombo::NagCatalogue::TypeOf(text, nag);
        if (url.empty() && text.find("\"\"") == std::string::npos) std::abort();  // only a listed empty link is empty
        (void)type;
    }
    return 0;
}
