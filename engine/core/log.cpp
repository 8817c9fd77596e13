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
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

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
    if (s.entries.size() >= LogState::kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + LogState::kMaxEntries / 2);
    s.entries.push_back({level, std::string(text)});
    FILE* out = s.file ? s.file : (s.toStderr ? stderr : nullptr);
    if (out) {
        std::fprintf(out, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
}

bool Log::OpenFile(const std::string& path) {
    Close();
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

size_t Log::Count(std::string_view text) {
    size_t n = 0;
    for (const auto& e : state().entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace vexa
