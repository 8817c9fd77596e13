#pragma once
// The clock the sequences read: set by the frame loop before each resume, read by reference.
#include <cstdint>

namespace vexa {

struct FrameClock {
    double scaledNow = 0;   // scaled seconds since start
    double realNow = 0;     // real seconds since start
    int64_t frame = 0;
    int64_t fixedStep = 0;  // fixed steps run so far
};

}  // namespace vexa
