// The driver's script lines: a line splits into words or is refused with std::runtime_error.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto line = pombo::ParseScriptLine(text, 1);
        if (line && (line->words.empty() || line->number != 1)) std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
