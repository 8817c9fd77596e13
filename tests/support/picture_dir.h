#pragma once
// Where tests that draw pictures for a reviewer write them: the folder an environment variable
// names, else a folder under the test's temp folder. Never the folder the tests run in (the checkout
// or the build tree). The folder is made when missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vexa::testing {

inline std::filesystem::path PictureDir(const char* environmentVariable, const char* fallbackName) {
    const char* dir = std::getenv(environmentVariable);
    std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(::testing::TempDir()) / fallbackName;
    std::filesystem::create_directories(out);
    return out;
}

}  // namespace vexa::testing
