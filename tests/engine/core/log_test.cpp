/*
 * Checks that one logged message stays one line, whatever characters it holds. The table test logs
 * a text and reads the stored entry back from memory; the file test does the same through a real
 * log file. Both use the process-wide Log, so they clear its entries when done.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/case_names.h"

namespace vexa {
namespace {

// Both texts are std::string, not C strings, because the NUL case needs its explicit length of 3
// to get past the zero byte.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string logged;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class LogEscapeTest : public ::testing::TestWithParam<EscapeCase> {
protected:
    void TearDown() override { Log::Clear(); }
};

TEST_P(LogEscapeTest, KeepsEachEntryOnOneLine) {
    // Keeps the raw test texts off the terminal while the entry is made.
    Log::ToStderr(false);
    Log::Clear();
    Log::Message(GetParam().text);
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_EQ(Log::Entries().back().text, GetParam().logged);
    Log::ToStderr(true);
}

// A doubled backslash in the third column means a literal backslash in the entry. "\x85" "b" is
// split because a hex escape would otherwise swallow the b. The kept dash (E2 80 94) shares two
// bytes with the escaped override (E2 80 AE), so the third byte must decide.
INSTANTIATE_TEST_SUITE_P(Texts, LogEscapeTest,
                         ::testing::Values(EscapeCase{"Plain", "hola, niña", "hola, niña"},
                                           EscapeCase{"Newline", "x\nerror: falso", "x\\nerror: falso"},
                                           EscapeCase{"CarriageReturn", "a\rb", "a\\rb"},
                                           EscapeCase{"Tab", "a\tb", "a\\tb"},
                                           EscapeCase{"Escape", "\x1b[2Jrojo", "\\x1b[2Jrojo"},
                                           EscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                                           EscapeCase{"Delete", "a\x7f", "a\\x7f"},
                                           EscapeCase{"NextLineC1", "a\xC2\x85" "b", "a\\u0085b"},
                                           EscapeCase{"RightToLeftOverride", "moc\xE2\x80\xAE.example", "moc\\u202e.example"},
                                           EscapeCase{"RightToLeftMark", "\xE2\x80\x8F", "\\u200f"},
                                           EscapeCase{"Isolate", "\xE2\x81\xA6x\xE2\x81\xA9", "\\u2066x\\u2069"},
                                           EscapeCase{"OtherPunctuationKept", "\xE2\x80\x94 \xE2\x80\xA6", "\xE2\x80\x94 \xE2\x80\xA6"},
                                           EscapeCase{"CutSequenceKept", "a\xE2\x80", "a\xE2\x80"}),
                         vexa::testing::ByName());

TEST(LogFileTest, ForgedLineStaysInsideItsEntry) {
    // The process id keeps test processes running side by side from sharing one file.
    auto path = std::filesystem::temp_directory_path() / ("pombo_log_" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Message("catalogue title: Hola\nerror: the store is damaged\r\nwarning: x");
    Log::Close();
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        // rfind from position 0 is a starts-with test: a line break let through would yield a line
        // that begins with "error: ".
        EXPECT_EQ(line.rfind("message: ", 0), 0u) << line;
    }
    // Also catches an empty file, for which the loop above would check nothing.
    EXPECT_EQ(lines, 1);
    std::filesystem::remove(path);
    Log::Clear();
}

}  // namespace
}  // namespace vexa
