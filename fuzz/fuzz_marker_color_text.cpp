// The marker box's stored colour text: any text reads as a colour or as nothing, and a colour read
// writes back as the same text (upper case).
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rezazavezaz/store/marker_color_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto color = pombo::MarkerColorText::Parse(text);
    if (!color) return 0;
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (pombo::MarkerColorText::FromColor(*color) != upper) std::abort();
    return 0;
}
