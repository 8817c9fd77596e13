#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/render/texture.h"
#include "tests/engine/render/texture_test_helpers.h"
#include "tests/support/case_names.h"

namespace vexa {
namespace {

constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kOld{9, 9, 9, 9};

// A GPU picture of one colour that counts how often it is read.
class CountingPicture : public GpuPicture {
public:
    explicit CountingPicture(Rgba8 color) : color_(color) {}
    bool ReadInto(std::span<Rgba8> pixels) const override {
        ++reads;
        std::fill(pixels.begin(), pixels.end(), color_);
        return true;
    }
    mutable int reads = 0;

private:
    Rgba8 color_;
};

TEST(TextureGpuPicture, IsReadOnceWhenFirstAskedAndAgainOnlyAfterANewFrame) {
    const TexturePtr texture = Texture::Make(4, 3, kOld);
    auto picture = std::make_shared<CountingPicture>(kGreen);
    const uint64_t before = texture->version();
    texture->ShowGpuPicture(picture);
    EXPECT_NE(texture->version(), before);
    EXPECT_EQ(picture->reads, 0);  // nobody asked yet

    EXPECT_TRUE(ColorNear(texture->GetPixel(3, 2), kGreen, 0));
    EXPECT_EQ(texture->pixels().size(), 12u);
    EXPECT_TRUE(ColorNear(texture->Clone()->GetPixel(0, 0), kGreen, 0));
    EXPECT_FLOAT_EQ(texture->AlphaAt(0.5f, 0.5f), 1.f);
    EXPECT_EQ(picture->reads, 1);

    // The same picture drawn again: one more read, when asked.
    const uint64_t shown = texture->version();
    texture->ShowGpuPicture(picture);
    EXPECT_NE(texture->version(), shown);
    EXPECT_EQ(picture->reads, 1);
    EXPECT_EQ(texture->bytes()[1], 255);
    EXPECT_EQ(picture->reads, 2);
    EXPECT_EQ(texture->gpuPicture(), picture);
}

TEST(TextureGpuPicture, APictureThatCannotBeReadLeavesThePixelsThatWereThere) {
    struct Broken : GpuPicture {
        bool ReadInto(std::span<Rgba8>) const override { return false; }
    };
    const TexturePtr texture = Texture::Make(2, 2, kOld);
    texture->ShowGpuPicture(std::make_shared<Broken>());
    EXPECT_TRUE(ColorNear(texture->GetPixel(1, 1), kOld, 0));
}

// A CPU change after a GPU frame: what the texture holds after it, and whether the frame was read.
struct CpuChangeCase {
    const char* name;
    std::function<void(Texture&)> change;
    int reads;         // of the GPU frame
    Rgba8 untouched;   // pixel (0, 0) afterwards
    int width;
};

class TextureCpuChange : public ::testing::TestWithParam<CpuChangeCase> {};

TEST_P(TextureCpuChange, LetsThePictureGoKeepingTheFrameWhereTheChangeIsPartial) {
    const CpuChangeCase& c = GetParam();
    const TexturePtr texture = Texture::Make(4, 4, kOld);
    auto picture = std::make_shared<CountingPicture>(kGreen);
    texture->ShowGpuPicture(picture);
    c.change(*texture);
    EXPECT_EQ(texture->gpuPicture(), nullptr);
    EXPECT_EQ(picture->reads, c.reads);
    EXPECT_EQ(texture->width(), c.width);
    EXPECT_TRUE(ColorNear(texture->GetPixel(0, 0), c.untouched, 0));
    // Once the CPU holds the picture, reading never goes back to the GPU.
    EXPECT_EQ(picture->reads, c.reads);
}

const CpuChangeCase kCpuChanges[] = {
    {"SetPixel", [](Texture& t) { t.SetPixel(3, 3, kBlue); }, 1, kGreen, 4},
    {"Edit", [](Texture& t) { t.Edit([](std::span<Rgba8> p) { p.back() = kBlue; }); }, 1, kGreen, 4},
    {"Resize", [](Texture& t) { t.Resize(2, 2); }, 1, kGreen, 2},
    {"Fill", [](Texture& t) { t.Fill(kBlue); }, 0, kBlue, 4},
    {"Create", [](Texture& t) { t.Create(3, 3, kBlue); }, 0, kBlue, 3},
};
INSTANTIATE_TEST_SUITE_P(Changes, TextureCpuChange, ::testing::ValuesIn(kCpuChanges), testing::ByName());

}  // namespace
}  // namespace vexa
