/*
 * Writes the bytes to a temporary file beside the target, then renames it over the target, so a
 * reader of the path sees the old content or the new, not a half-written mix.
 * WritePiecesAtomically does the work; the two other writers wrap their input as a single piece. A
 * failure after the temporary is opened deletes it and returns the failed step with the system's
 * reason.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace vexa {
namespace {

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

AtomicWriteResult Failed(AtomicWriteResult result, AtomicWriteResult::Failure failure, int err) {
    result.failure = failure;
    result.error = Reason(err);
    return result;
}

// Writes every byte; on failure errno says why.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    // write may take only part of the bytes, say 4096 of 10000; the loop goes on from there. An
    // empty piece never enters it and counts as written.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // write sets no errno when it returns 0, and the caller reads errno.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

AtomicWriteResult WritePiecesAtomically(const std::string& path, std::initializer_list<std::span<const uint8_t>> pieces,
                                        const AtomicWriteOptions& options) {
    AtomicWriteResult result;
    result.temporary = path + options.suffix;
    // With no suffix the temporary would be the target itself, and opening it would truncate the
    // old file.
    if (options.suffix.empty()) return Failed(std::move(result), AtomicWriteResult::Failure::Write, EINVAL);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);  // a failure shows in the open below
    const int fd = ::open(result.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(std::move(result), AtomicWriteResult::Failure::Write, errno);
    bool written = true;
    for (std::span<const uint8_t> piece : pieces)
        if (!(written = WriteAll(fd, piece))) break;
    if (written && options.sync) written = ::fsync(fd) == 0;
    // Saved before close can overwrite it; used only when a step failed.
    int err = errno;
    // close can be the first to report a full disk.
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(result.temporary.c_str());
        return Failed(std::move(result), AtomicWriteResult::Failure::Write, err);
    }
    if (::rename(result.temporary.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(result.temporary.c_str());
        return Failed(std::move(result), AtomicWriteResult::Failure::Replace, err);
    }
    return result;
}

AtomicWriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                      const AtomicWriteOptions& options) {
    return WritePiecesAtomically(path, {bytes}, options);
}

AtomicWriteResult WriteTextAtomically(const std::string& path, std::string_view text, const AtomicWriteOptions& options) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return WritePiecesAtomically(path, {bytes}, options);
}

}  // namespace vexa
