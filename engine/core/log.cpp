/*
 * Keeps log entries in one shared state and echoes them as lines to a file or stderr. Write is the
 * path every entry takes: it trims old entries, escapes the text, stores it and prints the stored
 * copy. The searches look at that escaped text, so a raw newline in a search never matches.
 * OpenFile, ToStderr and Close change the destination, which Write picks afresh for each entry.
 */
#include "engine/core/log.h"

namespace vexa {
namespace {
struct LogState {
    std::vector<LogEntry> entries;
    FILE* file = nullptr;
    bool toStderr = true;
    // Memory is for tests and short runs; a long session keeps only the newest entries.
    static constexpr size_t kMaxEntries = 100000;
};
// The local static is built on first use, so logging also works from constructors of other static
// objects.
LogState& state() {
    static LogState s;
    return s;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char* kHex = "0123456789abcdef";
    out += prefix;
    // Goes from the highest hex digit down: 0x1b with 2 digits gives 1, then b.
    for (int d = digits - 1; d >= 0; --d) out += kHex[(value >> (4 * d)) & 0xF];
}
}  // namespace

std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // Gives 0 past the end, so a sequence cut short matches no multi-byte case and its bytes
        // are copied unchanged.
        auto next = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            AppendHex(out, "\\x", c, 2);
        } else if (c == 0xC2 && next(1) >= 0x80 && next(1) < 0xA0) {  // C1 controls
            AppendHex(out, "\\u", next(1), 4);
            i += 1;
        } else if (c == 0xE2 && next(1) == 0x80 && (next(2) == 0x8E || next(2) == 0x8F || (next(2) >= 0xAA && next(2) <= 0xAE))) {
            // The last byte carries the low bits: E2 80 AE gives 0x2000 + 0xAE - 0x80 = 0x202e.
            AppendHex(out, "\\u", 0x2000 + next(2) - 0x80, 4);  // direction marks and overrides
            i += 2;
        } else if (c == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9) {
            AppendHex(out, "\\u", 0x2040 + next(2) - 0x80, 4);  // direction isolates
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Message: return "message";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "message";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = state();
    // At 100000 entries the oldest 50000 go at once, so the vector is shifted rarely and not on
    // each write.
    if (s.entries.size() >= LogState::kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + LogState::kMaxEntries / 2);
    // Text from outside (a catalogue, a link) must not start a line of its own.
    s.entries.push_back({level, Escape(text)});
    const std::string& line = s.entries.back().text;
    FILE* out = s.file ? s.file : (s.toStderr ? stderr : nullptr);
    if (out) {
        // Escape has turned NUL bytes into \x00, so %.*s does not stop early.
        std::fprintf(out, "%s: %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
        // Flushing each line keeps what was logged so far if the process crashes.
        std::fflush(out);
    }
}

bool Log::OpenFile(const std::string& path) {
    Close();
    // Mode "w" empties an existing file. If opening fails, file stays null and Write falls back to
    // stderr where that is on.
    state().file = std::fopen(path.c_str(), "w");
    return state().file != nullptr;
}

void Log::ToStderr(bool on) { state().toStderr = on; }

void Log::Close() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

const std::vector<LogEntry>& Log::Entries() { return state().entries; }
void Log::Clear() { state().entries.clear(); }

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const auto& e : state().entries)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::ContainsAny(std::string_view text) {
    for (const auto& e : state().entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts entries, not occurrences: an entry holding the text twice adds one.
size_t Log::Count(std::string_view text) {
    size_t n = 0;
    for (const auto& e : state().entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace vexa
