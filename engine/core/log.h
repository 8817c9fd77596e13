#pragma once
// The engine's debug log: messages, warnings and errors, kept in memory (tests read them) and
// written to stderr or to a file, one entry per line as "message: TEXT".
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

enum class LogLevel { Message, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Message(std::string_view text) { Write(LogLevel::Message, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Where lines go: stderr by default; a file path replaces it; quiet keeps only memory.
    static bool OpenFile(const std::string& path);
    static void ToStderr(bool on);
    static void Close();

    static const std::vector<LogEntry>& Entries();
    static void Clear();
    // True when an entry of that level contains the text (tests and the driver use it).
    static bool Contains(std::string_view text, LogLevel level = LogLevel::Message);
    static bool ContainsAny(std::string_view text);
    static size_t Count(std::string_view text);

    static const char* LevelName(LogLevel level);
    // Every entry is kept to one line: controls become \n, \r, \t, \x1b, C1 controls and the
    // direction marks and overrides \u0085, \u202e and the like.
    static std::string Escape(std::string_view text);
};

}  // namespace vexa
