/*
 * Runs a table of content heights, view heights and scroll positions through the hint's yes-or-no
 * decision. Position goes from 1 at the top to 0 at the end.
 */
#include "hub/more_below_hint.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace pombo {
namespace {

struct MoreCase {
    const char* name;
    float content, view, position;
    bool more;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure.
void PrintTo(const MoreCase& c, std::ostream* os) { *os << c.name; }

class MoreBelowTest : public ::testing::TestWithParam<MoreCase> {};

TEST_P(MoreBelowTest, OnlyWhileSomethingIsStillOutOfSightBelow) {
    const MoreCase& c = GetParam();
    EXPECT_EQ(MoreBelowHint::MoreBelow(c.content, c.view, c.position), c.more);
}

// With 1410 of content in a view of 850, 560 lie out of sight. At 0.5 that leaves 280 below, at
// 0.01 only 5.6, which already counts as the end.
INSTANTIATE_TEST_SUITE_P(Views, MoreBelowTest,
                         ::testing::Values(MoreCase{"FitsExactly", 850, 850, 1.f, false}, MoreCase{"Shorter", 450, 850, 1.f, false},
                                           MoreCase{"TallerAtTheTop", 1410, 850, 1.f, true},
                                           MoreCase{"TallerHalfWay", 1410, 850, 0.5f, true},
                                           MoreCase{"TallerAtTheEnd", 1410, 850, 0.f, false},
                                           MoreCase{"TallerAlmostAtTheEnd", 1410, 850, 0.01f, false}),
                         vexa::testing::ByName());

}  // namespace
}  // namespace pombo
