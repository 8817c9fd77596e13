/*
 * Checks the size arithmetic of fitting a picture into a box, and then the shrinking of real
 * pixels that follows the same sizes. SizeToFit is tested with numbers alone, from a table.
 * ShrinkToFit is tested on small textures, both where it has to build a new one and where it hands
 * back the one it was given.
 */
#include "engine/render/texture_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_names.h"

namespace vexa {
namespace {

struct FitCase {
    const char* name;
    int w, h, maxW, maxH;
    int fitW, fitH;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name << ": " << c.w << "x" << c.h << " into " << c.maxW << "x" << c.maxH; }

class SizeToFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(SizeToFitTest, KeepsTheShapeAndNeverEnlarges) {
    const auto& c = GetParam();
    FitSize fit = SizeToFit(c.w, c.h, c.maxW, c.maxH);
    EXPECT_EQ(fit.width, c.fitW);
    EXPECT_EQ(fit.height, c.fitH);
}

// The tighter side sets one scale for both. 4096 x 1024 into 1080 x 1920 scales by 1080 / 4096,
// giving 1080 x 270; 1000 x 4000 scales by 1920 / 4000 = 0.48, giving 480 x 1920. A side that
// would shrink below a pixel stays at 1, but an empty picture stays empty.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeToFitTest,
                         ::testing::Values(FitCase{"AlreadyFits", 400, 300, 1080, 1920, 400, 300},
                                           FitCase{"ExactlyTheBox", 1080, 520, 1080, 520, 1080, 520},
                                           FitCase{"WideLimitedByWidth", 4096, 1024, 1080, 1920, 1080, 270},
                                           FitCase{"TallLimitedByHeight", 1000, 4000, 1080, 1920, 480, 1920},
                                           FitCase{"SquareIntoTile", 4096, 4096, 440, 440, 440, 440},
                                           FitCase{"ThinLineKeepsOnePixel", 10000, 1, 100, 100, 100, 1},
                                           FitCase{"EmptyPicture", 0, 10, 100, 100, 0, 0},
                                           FitCase{"ZeroBoxCountsAsOnePixel", 50, 50, 0, 0, 1, 1}),
                         vexa::testing::ByName());

TEST(ShrinkToFitTest, AveragesTheCoveredPixels) {
    // Left half black, right half white, both opaque: two pixels wide it is one of each.
    auto picture = Texture::Make(8, 4, {0, 0, 0, 255}, "photo.jpg");
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) picture->SetPixel(x, y, {255, 255, 255, 255});
    // The width limits the scale to 2 / 8, so the height becomes 4 / 4 = 1, not the 2 allowed.
    // Each result pixel averages a 4 x 4 block of one colour.
    auto small = ShrinkToFit(picture, 2, 2);
    ASSERT_NE(small, picture);
    ASSERT_EQ(small->width(), 2);
    ASSERT_EQ(small->height(), 1);
    EXPECT_EQ(small->GetPixel(0, 0).r, 0);
    EXPECT_EQ(small->GetPixel(1, 0).r, 255);
    EXPECT_EQ(small->GetPixel(1, 0).a, 255);
    EXPECT_EQ(small->name(), "photo.jpg");
    // Four pixels across a black and white edge blend to grey.
    auto one = ShrinkToFit(picture, 1, 1);
    EXPECT_EQ(one->GetPixel(0, 0).g, 128);
}

TEST(ShrinkToFitTest, APictureThatFitsIsTheSameTexture) {
    auto picture = Texture::Make(10, 10, {1, 2, 3, 4});
    // Compares pointers: no copy is made when nothing has to shrink, and null passes through.
    EXPECT_EQ(ShrinkToFit(picture, 10, 10), picture);
    EXPECT_EQ(ShrinkToFit(nullptr, 10, 10), nullptr);
}

}  // namespace
}  // namespace vexa
