/*
 * Feeds JSON text to ParseCatalogue and checks which damage it tolerates. A well-formed text with
 * the two lists is kept, and a field of the wrong type reads as empty or false; broken syntax or a
 * missing list refuses the whole text with a reason. Wrap builds most of the texts, so that a case
 * differs from a good catalogue in one place.
 */
#include "hub/menu_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_names.h"

namespace pombo {
namespace {

// Both arguments are pasted in as raw text. A non-empty extra must therefore end with its own
// comma, and banner may be something other than an object, such as a bare number.
std::string Wrap(const std::string& extra, const std::string& banner = R"({"name":"Uno","status":true,"url":"https://a.example"})") {
    return R"({"androidversion":"1.0.0",)" + extra + R"("listbanners":[)" + banner + R"(],"games":[{"name":"G","status":true,"url":"VIRA"}]})";
}

struct ReadCase {
    const char* name;
    std::string text;
    // What the first banner reads as.
    std::string bannerName;
    bool bannerStatus;
    std::string bannerUrl;
};
// GoogleTest finds this by overload and prints the case name instead of the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class CatalogueReadTest : public testing::TestWithParam<ReadCase> {};

// The version and the game are checked as well as the banner, so a bad field must not disturb what
// stands before or after it.
TEST_P(CatalogueReadTest, KeepsTheCatalogue) {
    const auto& c = GetParam();
    std::string error;
    auto parsed = ParseCatalogue(c.text, &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->androidversion, "1.0.0");
    ASSERT_EQ(parsed->listbanners.size(), 1u);
    EXPECT_EQ(parsed->listbanners[0].name, c.bannerName);
    EXPECT_EQ(parsed->listbanners[0].status, c.bannerStatus);
    EXPECT_EQ(parsed->listbanners[0].url, c.bannerUrl);
    ASSERT_EQ(parsed->games.size(), 1u);
    EXPECT_EQ(parsed->games[0].url, "VIRA");
}

// 1e999 is a well-formed number too large for a double. Under an unknown key it changes nothing,
// and as a banner's name it reads as "". A status of 1 or "yes" is false, since just a JSON true
// counts. A banner that is a bare number still takes up its place as an empty entry, so later
// entries keep their indexes.
INSTANTIATE_TEST_SUITE_P(
    Texts, CatalogueReadTest,
    testing::Values(
        ReadCase{"Plain", Wrap(""), "Uno", true, "https://a.example"},
        ReadCase{"UnknownHugeExponent", Wrap(R"("unused":1e999,)"), "Uno", true, "https://a.example"},
        ReadCase{"UnknownNegativeHugeExponent", Wrap(R"("unused":-1e-99999,)"), "Uno", true, "https://a.example"},
        ReadCase{"UnknownLongInteger", Wrap(R"("unused":)" + std::string(5000, '9') + ","), "Uno", true, "https://a.example"},
        ReadCase{"UnknownNested", Wrap(R"("unused":{"a":[1e999,{"b":-0.5E+3}],"c":null},)"), "Uno", true, "https://a.example"},
        ReadCase{"UnknownKeyInEntry", Wrap("", R"({"name":"Uno","extra":1e400,"status":true,"url":"https://a.example"})"), "Uno", true,
                 "https://a.example"},
        ReadCase{"NumbersInsideStringsKept", Wrap("", R"({"name":"1e999 \" 12","status":true,"url":"https://a.example/1e5"})"),
                 "1e999 \" 12", true, "https://a.example/1e5"},
        ReadCase{"StatusString", Wrap("", R"({"name":"Uno","status":"yes","url":"https://a.example"})"), "Uno", false,
                 "https://a.example"},
        ReadCase{"StatusNumber", Wrap("", R"({"name":"Uno","status":1,"url":"https://a.example"})"), "Uno", false, "https://a.example"},
        ReadCase{"NameNumber", Wrap("", R"({"name":1e999,"status":true,"url":"https://a.example"})"), "", true, "https://a.example"},
        ReadCase{"UrlObject", Wrap("", R"({"name":"Uno","status":true,"url":{"x":1}})"), "Uno", true, ""},
        ReadCase{"NullsAreMissing", Wrap("", R"({"name":null,"status":null,"url":null})"), "", false, ""},
        ReadCase{"EntryNotAnObjectKeepsItsPlace", Wrap("", "12345678901234567890123"), "", false, ""}),
    vexa::testing::ByName());

// Also shows that a null error pointer is accepted when the parse succeeds.
TEST(CatalogueReadTest, AVersionOfTheWrongTypeIsMissing) {
    auto parsed = ParseCatalogue(R"({"androidversion":7,"iosversion":["x"],"listbanners":[],"games":[]})", nullptr);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->androidversion, "");
    EXPECT_EQ(parsed->iosversion, "");
}

struct RefuseCase {
    const char* name;
    std::string text;
};
void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

class CatalogueRefuseTest : public testing::TestWithParam<RefuseCase> {};

// A refusal must come with a message, because an empty error would leave the caller nothing to
// log.
TEST_P(CatalogueRefuseTest, RefusesWithAReason) {
    std::string error;
    EXPECT_FALSE(ParseCatalogue(GetParam().text, &error));
    EXPECT_FALSE(error.empty());
}

// Syntax is checked even under unknown keys: 012, a bare minus and 1e5e5 are not JSON numbers,
// whereas 1e999 above is one and passes. The NUL is added as std::string(1, '\0') because a plain
// literal would be cut at it, and the bytes after it must still count as garbage.
INSTANTIATE_TEST_SUITE_P(
    Texts, CatalogueRefuseTest,
    testing::Values(RefuseCase{"Empty", ""}, RefuseCase{"NotJson", "{ this is not json"}, RefuseCase{"Array", "[]"},
                    RefuseCase{"NoBanners", R"({"games":[]})"}, RefuseCase{"BannersNotAList", R"({"listbanners":{},"games":[]})"},
                    RefuseCase{"BannersNumber", R"({"listbanners":1e999,"games":[]})"},
                    RefuseCase{"LeadingZero", Wrap(R"("unused":012,)")}, RefuseCase{"BareMinus", Wrap(R"("unused":-,)")},
                    RefuseCase{"DoubleExponent", Wrap(R"("unused":1e5e5,)")}, RefuseCase{"TrailingGarbage", Wrap("") + "x"},
                    RefuseCase{"NulThenGarbage", Wrap("") + std::string(1, '\0') + "garbage"},
                    RefuseCase{"NulInside", std::string(R"({"listbanners":[])") + std::string(1, '\0') + R"(,"games":[]})"},
                    RefuseCase{"CutInString", R"({"listbanners":[{"name":"Un)"}),
    vexa::testing::ByName());

}  // namespace
}  // namespace pombo
