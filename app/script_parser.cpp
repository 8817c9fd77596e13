/*
 * Splits a script line into words in one pass from left to right, with the index moving only
 * forward.
 */
#include "app/script_parser.h"

#include <stdexcept>

namespace pombo {

std::optional<ScriptLine> ParseScriptLine(const std::string& text, int number) {
    ScriptLine line;
    line.number = number;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // A comment starts only where a word could start, so a#b stays one word.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char q = text[i++];
                // Only a quote or another backslash can be escaped; before other characters the
                // backslash is kept as text.
                if (q == '\\' && i < n && (text[i] == '"' || text[i] == '\\')) {
                    word += text[i++];
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word += q;
                }
            }
            if (!closed) throw std::runtime_error("unterminated quote");
        } else {
            while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') word += text[i++];
        }
        // An empty pair of quotes still adds a word, so such a line is not blank.
        line.words.push_back(std::move(word));
    }
    if (line.words.empty()) return std::nullopt;
    return line;
}

}  // namespace pombo
