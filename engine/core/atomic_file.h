#pragma once
// Replaces a file whole or not at all: the bytes go to a temporary beside it, which is renamed over it.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vexa {

struct AtomicWriteOptions {
    std::string suffix = ".tmp";  // the temporary is the target's path plus this; must not be empty
    bool sync = false;            // flush to the disk before the rename: survives a power cut, costs a disk wait
};

struct AtomicWriteResult {
    // The step that failed. Either way the old file is as it was and no temporary of ours is left.
    enum class Failure { None, Write, Replace };
    Failure failure = Failure::None;
    std::string temporary;  // where the bytes went first
    std::string error;      // the system's reason, for the caller's log line

    explicit operator bool() const { return failure == Failure::None; }
};

// The parent folder is made when missing. Nothing is logged: each caller words its own line.
AtomicWriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                      const AtomicWriteOptions& options = {});
AtomicWriteResult WriteTextAtomically(const std::string& path, std::string_view text,
                                      const AtomicWriteOptions& options = {});
// The pieces one after the other, so a header and a large body need not be joined first.
AtomicWriteResult WritePiecesAtomically(const std::string& path, std::initializer_list<std::span<const uint8_t>> pieces,
                                        const AtomicWriteOptions& options = {});

}  // namespace vexa
