// Nag catalogue look-ups: the member's link and type, the defaults for anything missing or malformed.
#include "ads/nag_catalogue.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace pombo {
namespace {

// One look-up: the catalogue text, the file asked for, and the link and type expected back.
struct LookupCase {
    const char* name;
    const char* catalogue;
    const char* nag;
    const char* url;
    const char* type;
};
// GoogleTest calls this to print the parameter, so a failure shows the case's name and not raw
// bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class NagCatalogueLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(NagCatalogueLookup, GivesTheMembersOrTheDefaults) {
    const auto& c = GetParam();
    // The default link is passed in by the caller, while the default type, "other", comes from the
    // catalogue code.
    EXPECT_EQ(NagCatalogue::UrlOf(c.catalogue, c.nag, "https://default.example/"), c.url);
    EXPECT_EQ(NagCatalogue::TypeOf(c.catalogue, c.nag), c.type);
}

// Each member falls back on its own: MissingUrl keeps type "t" yet gets the default link. Text
// that does not parse, an empty catalogue and a top-level array give both defaults instead of an
// error.
const LookupCase kLookups[] = {
    {"BothMembers", R"({"a.png":{"URL":"https://x.example/a","tipo":"juguete"}})", "a.png", "https://x.example/a", "juguete"},
    {"ExtraMembersIgnored", R"({"a.png":{"URL":"https://x.example/a","tipo":"t","more":[1,2]}})", "a.png", "https://x.example/a", "t"},
    {"MissingUrl", R"({"a.png":{"tipo":"t"}})", "a.png", "https://default.example/", "t"},
    {"MissingType", R"({"a.png":{"URL":"https://x.example/a"}})", "a.png", "https://x.example/a", "other"},
    {"NagNotListed", R"({"a.png":{"URL":"https://x.example/a"}})", "b.png", "https://default.example/", "other"},
    {"MemberNotAString", R"({"a.png":{"URL":7,"tipo":null}})", "a.png", "https://default.example/", "other"},
    {"EntryNotAnObject", R"({"a.png":"https://x.example/a"})", "a.png", "https://default.example/", "other"},
    {"NotJson", "{oops", "a.png", "https://default.example/", "other"},
    {"Empty", "", "a.png", "https://default.example/", "other"},
    {"TopLevelArray", R"([{"a.png":{"URL":"https://x.example/a"}}])", "a.png", "https://default.example/", "other"},
};
// The names in the table become the test names, so they must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Catalogues, NagCatalogueLookup, ::testing::ValuesIn(kLookups),
                         vexa::testing::ByName());

}  // namespace
}  // namespace pombo
