#pragma once
// Readable names for parameterised cases, so that a case shows as what it tries rather than /0, /1:
// the case's own `name`, or one spelled from its numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vexa::testing {

// The case's `name` field as its test name.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

// A number as test names allow it: 0.5 as "0_5", -2 as "Minus2"; two decimals at most.
inline std::string NumberName(double value) {
    std::string out = value < 0 ? "Minus" : "";
    const long hundredths = std::lround(std::fabs(value) * 100.0);
    out += std::to_string(hundredths / 100);
    if (long rest = hundredths % 100) out += "_" + (rest % 10 ? std::to_string(rest + 100).substr(1) : std::to_string(rest / 10));
    return out;
}

}  // namespace vexa::testing
