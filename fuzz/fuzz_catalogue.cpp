// The menu's catalogue reader: any text gives a catalogue or a reason, never a crash or a throw.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hub/menu_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = pombo::ParseCatalogue(text, &error);
    if (!parsed && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
