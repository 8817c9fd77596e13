// The png decoder behind the engine's codec. Inputs are kept as they are (the seeds carry the
// signature); one that lacks it gets it in front so the mutations stay with this decoder.
#include <cstring>
#include <vector>

#include "fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint8_t kSig[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= sizeof kSig && std::memcmp(data, kSig, sizeof kSig) == 0) return FuzzDecode(data, size);
    std::vector<uint8_t> framed(kSig, kSig + sizeof kSig);
    framed.insert(framed.end(), data, data + size);
    return FuzzDecode(framed.data(), framed.size());
}
