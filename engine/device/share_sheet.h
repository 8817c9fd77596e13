#pragma once
// The system share sheet: files with a subject and a text handed to another app. On a desktop each
// shared file is copied into "<persistentDataPath>/shares/"; headless nothing leaves the app. Either
// way the share is logged and recorded in history(). The state belongs to the running engine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

struct ShareRecord {
    std::string file;      // as the app gave it; empty for a text-only share
    std::string subject;
    std::string text;
    std::string copiedTo;  // where the desktop copy went; empty headless
};

struct ShareSheetState {
    std::vector<std::string> files;
    std::string subject;
    std::string text;
    std::vector<ShareRecord> history;
};

class ShareSheet {
public:
    // Bigger files are refused (a share is a picture or a short clip, never a disk image).
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

    static ShareSheetState& state();

    static void AddFile(const std::string& path);
    static void SetSubject(const std::string& subject);
    static void SetText(const std::string& text);
    // Shares what was gathered; the sheet starts afresh either way. Fails (an error in the log, nothing
    // recorded) when a file is missing, not a regular file, too big or cannot be copied, or when there
    // is nothing to share at all. Every file is checked before any is copied.
    static bool Share();
    // The sheet's gathered files, subject and text are dropped.
    static void Clear();

    static const std::vector<ShareRecord>& history() { return state().history; }
};

}  // namespace vexa
