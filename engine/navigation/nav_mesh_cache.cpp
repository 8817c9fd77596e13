/*
 * Keeps each baked surface in one file, a fixed header followed by the raw Detour bytes. Store
 * fills the header from the key and the data, and Load hands bytes back only when header, length
 * and checksum all agree. Any mismatch is just a miss, which makes the caller bake again.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>

#include "engine/core/atomic_file.h"

namespace vexa {
namespace {

constexpr char kMagic[4] = {'V', 'X', 'N', 'M'};
// Raise this when the layout of the header or the baked data changes; Load then refuses the older
// files.
constexpr uint32_t kVersion = 2;
// Navigation data beyond this is not ours.
constexpr uint64_t kMaxSize = 256ull << 20;

struct Header {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint64_t size;
    uint64_t checksum;  // Detour trusts the counts inside its data, so a damaged file must not reach it
};

uint64_t Checksum(const std::vector<uint8_t>& data) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint8_t b : data) h = (h ^ b) * 0x100000001B3ull;
    return h;
}

}  // namespace

// The key is padded to 16 hex digits, so 0x2A gives 000000000000002a.navmesh: 24 characters and
// the terminator, within the 32.
std::string NavMeshCache::PathFor(uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return (std::filesystem::path(folder_) / name).string();
}

bool NavMeshCache::Load(uint64_t key, std::vector<uint8_t>& data) const {
    std::ifstream in(PathFor(key), std::ios::binary);
    if (!in) return false;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion || h.key != key || h.size == 0 ||
        h.size > kMaxSize)
        return false;
    // The size was checked against kMaxSize above, so a damaged header cannot ask for a huge
    // allocation here.
    std::vector<uint8_t> bytes(static_cast<size_t>(h.size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    if (in.peek() != std::char_traits<char>::eof()) return false;  // longer than it says
    if (Checksum(bytes) != h.checksum) return false;
    // The caller's vector is replaced only after every check has passed.
    data = std::move(bytes);
    return true;
}

bool NavMeshCache::Store(uint64_t key, const std::vector<uint8_t>& data) const {
    if (data.empty() || folder_.empty()) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    h.key = key;
    h.size = data.size();
    h.checksum = Checksum(data);
    const std::span<const uint8_t> header(reinterpret_cast<const uint8_t*>(&h), sizeof h);
    return static_cast<bool>(WritePiecesAtomically(PathFor(key), {header, data}, {.suffix = ".part"}));
}

}  // namespace vexa
