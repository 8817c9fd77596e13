#pragma once
// The headless driver's script language: one command per line, '#' starts a comment, a word with
// spaces is written in double quotes ("Back button"; \" and \\ inside quotes).
#include <optional>
#include <string>
#include <vector>

namespace pombo {

struct ScriptLine {
    int number = 0;                  // 1-based line in the script
    std::vector<std::string> words;  // the command first
};

// Splits one line; nullopt for a blank or comment-only line. Throws std::runtime_error on an
// unterminated quote.
std::optional<ScriptLine> ParseScriptLine(const std::string& text, int number);

}  // namespace pombo
