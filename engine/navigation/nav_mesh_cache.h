#pragma once
// Baked navigation data on disk, one file per geometry hash, so a second start loads instead of baking.
// A file that is short, foreign or for another key reads as missing.
#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

class NavMeshCache {
public:
    explicit NavMeshCache(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }
    std::string PathFor(uint64_t key) const;
    bool Load(uint64_t key, std::vector<uint8_t>& data) const;
    // Written beside the final name and renamed, so a crash never leaves half a file under it.
    bool Store(uint64_t key, const std::vector<uint8_t>& data) const;

private:
    std::string folder_;
};

}  // namespace vexa
