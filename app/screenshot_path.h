#pragma once
// Names each window screenshot after the moment it is taken, so no screenshot replaces another.
#include <chrono>
#include <string>

namespace pombo {

// "<folder>/pombo-20261225-013045-123.png" (local time), with "-2", "-3"... when that name is taken.
// Makes the folder; empty when it cannot.
std::string NewScreenshotPath(const std::string& folder,
                              std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace pombo
