/*
 * Checks that the text colour chosen for a fill is the dark one on light fills and the light one
 * on dark or strong fills, with one named case per fill.
 */
#include "engine/render/palette.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace vexa {
namespace {

struct TextOnCase {
    const char* name;
    Rgba8 fill;
    bool dark;
};
// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TextOnCase.
void PrintTo(const TextOnCase& c, std::ostream* os) { *os << c.name << (c.dark ? ": dark text" : ": light text"); }

// Inside vexa a plain testing:: would find vexa::testing, hence the leading colons.
class TextOnTest : public ::testing::TestWithParam<TextOnCase> {};

TEST_P(TextOnTest, LightFillsGetDarkText) {
    const Rgba8 want = GetParam().dark ? palette::kTextDark : palette::kTextLight;
    EXPECT_EQ(palette::TextOn(GetParam().fill), want);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, TextOnTest,
    ::testing::Values(TextOnCase{"SunshineYellow", palette::kSecondary, true}, TextOnCase{"GameYellow", palette::kGameColors[2], true},
                      TextOnCase{"Cream", palette::kBackground, true}, TextOnCase{"White", palette::kWhite, true},
                      TextOnCase{"SkyBlue", palette::kPrimary, false}, TextOnCase{"Coral", palette::kAccent, false},
                      TextOnCase{"Green", palette::kSuccess, false}, TextOnCase{"Red", palette::kDanger, false},
                      TextOnCase{"Purple", palette::kGameColors[6], false}, TextOnCase{"Black", palette::kBlack, false}),
    vexa::testing::ByName());

}  // namespace
}  // namespace vexa
