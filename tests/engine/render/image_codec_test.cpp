/*
 * Encodes pictures to PNG and JPEG and decodes them again, in memory and through files. Round
 * trips compare pixels exactly, or within a tolerance where the format is lossy. Refusals are
 * provoked with cut, altered or hand-built bytes, most of them through one helper that checks the
 * null result, the reason and the log together. That helper empties the shared log first, so a
 * message from an earlier case cannot satisfy it. The file tests work in a temporary directory
 * that is made and removed around each of them.
 */
#include "engine/render/image_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "tests/engine/render/texture_test_helpers.h"

namespace vexa {
namespace {

// Smooth colours with every alpha level: compresses like a real picture and checks each channel.
TexturePtr SamplePicture(int width, int height) {
    auto t = Texture::Make(width, height);
    // The inner max keeps the divisor above zero for a side of one pixel. Red climbs from 0 to 255
    // across the width: with 61 columns, x = 30 gives 30 * 255 / 60 = 127.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t->SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * 255 / std::max(width - 1, 1)),
                                    static_cast<uint8_t>(y * 255 / std::max(height - 1, 1)),
                                    static_cast<uint8_t>((x + y) % 256), static_cast<uint8_t>((x * 7 + y * 3) % 256)});
    return t;
}

// The sizes must be compared first: this form of std::equal takes no end for the second range, and
// && stops before it when the pictures differ in size.
bool SamePixels(const Texture& a, const Texture& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

// The CRC-32 that PNG uses, worked out bit by bit without a table. It starts from all ones and is
// inverted at the end.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Always four bytes with the highest first, as PNG stores its numbers: 8193 is 0x2001 and is
// appended as 00 00 20 01.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Writes one PNG chunk as length, type, body and checksum. The length counts the body alone, while
// the checksum covers type and body. An empty body is fine: IEND gets length 0 and a checksum over
// its four letters.
void AppendChunk(std::vector<uint8_t>& png, const char type[4], const std::vector<uint8_t>& body) {
    PutBigEndian(png, static_cast<uint32_t>(body.size()));
    // Taken after the length has been written, so that the checksum below leaves the length out.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// A well-formed PNG header (valid CRC) claiming any size, with no image data after it.
std::vector<uint8_t> PngHeaderClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    PutBigEndian(ihdr, width);
    PutBigEndian(ihdr, height);
    // These five bytes bring the header body to the 13 that PNG prescribes. The three zeros are
    // the compression, filter and interlace methods.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bit RGBA
    AppendChunk(png, "IHDR", ihdr);
    AppendChunk(png, "IEND", {});
    return png;
}

TexturePtr Decode(const std::vector<uint8_t>& bytes, std::string* error, const DecodeLimits& limits = {}) {
    return DecodeImage(bytes.data(), bytes.size(), error, limits);
}

// Every refusal comes back as nullptr with a reason, and the same reason in the error log.
void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& label, const std::string& reasonPart = {},
                   const DecodeLimits& limits = {}) {
    Log::Clear();
    std::string error;
    EXPECT_EQ(Decode(bytes, &error, limits), nullptr) << label;
    EXPECT_FALSE(error.empty()) << label;
    // An empty reasonPart accepts any reason, as long as there is one.
    if (!reasonPart.empty()) {
        EXPECT_NE(error.find(reasonPart), std::string::npos) << label << ": " << error;
    }
    EXPECT_TRUE(Log::Contains(error, LogLevel::Error)) << label;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAtEveryCompressionLevel) {
    // The sides are odd and unequal, so swapped dimensions or a wrong row length would show up in
    // the comparison.
    const auto picture = SamplePicture(61, 37);
    for (int level : {0, 1, kDefaultPngCompression, 9}) {
        const std::vector<uint8_t> png = EncodePng(*picture, level);
        ASSERT_FALSE(png.empty()) << level;
        std::string error;
        const auto decoded = Decode(png, &error);
        ASSERT_NE(decoded, nullptr) << error;
        EXPECT_TRUE(SamePixels(*decoded, *picture)) << "level " << level;
    }
}

TEST(ImageCodecTest, RgbPngKeepsTheColoursDropsTheAlphaAndIsMarkedTruecolour) {
    const auto picture = SamplePicture(61, 37);
    const std::vector<uint8_t> png = EncodePngRgb(*picture);
    // Guards the two reads below. The signature takes 8 bytes, then come 4 each for chunk length,
    // type, width and height, which puts the bit depth at 24 and the colour type at 25.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 2) << "colour type: truecolour without alpha";
    std::string error;
    const auto decoded = Decode(png, &error);
    ASSERT_NE(decoded, nullptr) << error;
    ASSERT_EQ(decoded->width(), picture->width());
    // The file holds no alpha, so the decoder has to supply 255, and the source pixel is compared
    // with its alpha raised to that.
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            ASSERT_EQ(decoded->GetPixel(x, y), picture->GetPixel(x, y).WithAlpha(255)) << x << "," << y;
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndOpaque) {
    auto picture = SamplePicture(80, 48);
    // Left half warm, right half cool, so a channel swap would show.
    picture->Edit([](std::span<Rgba8> pixels) {
        // Pixels run row by row, 80 to a row, so i % 80 is the column. Index 1670 is row 20,
        // column 70, and gets the cool colour.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i % 80) < 40 ? Rgba8{230, 60, 40, 255} : Rgba8{30, 90, 220, 255};
    });
    const std::vector<uint8_t> jpeg = EncodeJpeg(*picture, 95);
    ASSERT_GT(jpeg.size(), 2u);
    // FF D8 is the marker that opens every JPEG.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    std::string error;
    const auto decoded = Decode(jpeg, &error);
    ASSERT_NE(decoded, nullptr) << error;
    ASSERT_EQ(decoded->width(), 80);
    ASSERT_EQ(decoded->height(), 48);
    // Both probes lie 30 columns from the colour change at column 40, where lossy compression
    // would mix the two sides. The last argument is the tolerance for what the compression alters.
    EXPECT_TRUE(ColorNear(decoded->GetPixel(10, 20), Rgba8{230, 60, 40, 255}, 6));
    EXPECT_TRUE(ColorNear(decoded->GetPixel(70, 20), Rgba8{30, 90, 220, 255}, 6));
    // JPEG carries no alpha, so each decoded pixel must have been made opaque.
    for (const Rgba8& p : decoded->pixels()) ASSERT_EQ(p.a, 255);
}

TEST(ImageCodecTest, LowerJpegQualityGivesSmallerFiles) {
    const auto picture = SamplePicture(64, 64);
    EXPECT_LT(EncodeJpeg(*picture, 20).size(), EncodeJpeg(*picture, 95).size());
}

TEST(ImageCodecTest, TruncatedPngFailsWithAReason) {
    const std::vector<uint8_t> png = EncodePng(*SamplePicture(40, 40));
    // The cuts fall in different parts of the file. 8 leaves just the signature, 20 ends inside
    // the header chunk, which runs to byte 33 (8 + 4 + 4 + 13 + 4), and 40 ends inside the start
    // of the next chunk. Taking 20 off the end removes the 12 byte IEND chunk and 8 bytes of the
    // chunk before it.
    for (size_t length : {size_t{8}, size_t{20}, size_t{40}, png.size() / 2, png.size() - 20}) {
        const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<ptrdiff_t>(length));
        ExpectRefused(cut, "cut at " + std::to_string(length));
    }
}

TEST(ImageCodecTest, CorruptPngDataFails) {
    std::vector<uint8_t> png = EncodePng(*SamplePicture(40, 40));
    png[png.size() / 2] ^= 0x5A;  // inside IDAT: its CRC no longer matches
    ExpectRefused(png, "flipped byte");
}

TEST(ImageCodecTest, TruncatedJpegFails) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(*SamplePicture(64, 64), 90);
    // With 3 bytes there is hardly more than the opening marker, yet the reason must already speak
    // of JPEG. Taking 4 off the end removes the closing two-byte marker and the last two bytes
    // before it.
    for (size_t length : {size_t{3}, size_t{100}, jpeg.size() / 2, jpeg.size() - 4}) {
        const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(length));
        ExpectRefused(cut, "cut at " + std::to_string(length), "JPEG");
    }
}

TEST(ImageCodecTest, HugePngHeaderIsRefusedBeforeDecoding) {
    // Refused from the header: the reason names the claimed size and the limit. An attempt to decode
    // would report missing image data instead.
    ExpectRefused(PngHeaderClaiming(100000, 100000), "100000 square", "100000x100000 exceeds the 8192 px side limit");
    // One pixel over the limit on one side and a single pixel on the other: 8193 * 4 is about 32
    // KiB, so the size of the pixel buffer cannot be what refuses it.
    ExpectRefused(PngHeaderClaiming(8193, 1), "just too wide", "side limit");
    ExpectRefused(PngHeaderClaiming(1, 8193), "just too tall", "side limit");
    // Within each side but 256 MiB of pixels in all.
    ExpectRefused(PngHeaderClaiming(8192, 8192), "too many pixels", "pixel buffer limit");
    // Accepted sizes get as far as the missing data.
    std::string error;
    // A width of exactly 8192 is allowed, and 8192 * 16 * 4 bytes is just 512 KiB. The result is
    // still null because no image data follows, so the reason must not mention a limit.
    EXPECT_EQ(Decode(PngHeaderClaiming(8192, 16), &error), nullptr);
    EXPECT_EQ(error.find("limit"), std::string::npos) << error;
}

TEST(ImageCodecTest, HugeJpegHeaderIsRefused) {
    std::vector<uint8_t> jpeg = EncodeJpeg(*SamplePicture(16, 16), 80);
    // Baseline frame header: FF C0, length (2), precision (1), height (2), width (2).
    const uint8_t kStartOfFrame[] = {0xFF, 0xC0};
    const auto sof = std::search(jpeg.begin(), jpeg.end(), std::begin(kStartOfFrame), std::end(kStartOfFrame));
    // Has to stop the test here: with no frame header found, the writes below would land past the
    // end of the buffer.
    ASSERT_NE(sof, jpeg.end());
    // Five bytes on from the marker, past FF C0, the length and the precision, is the high byte of
    // the height. 60000 is 0xEA60, stored high byte first.
    const size_t at = static_cast<size_t>(sof - jpeg.begin()) + 5;
    jpeg[at] = 0xEA;      // height 60000
    jpeg[at + 1] = 0x60;
    jpeg[at + 2] = 0xEA;  // width 60000
    jpeg[at + 3] = 0x60;
    ExpectRefused(jpeg, "60000 square jpeg", "60000x60000 exceeds");
}

TEST(ImageCodecTest, CustomPixelLimitApplies) {
    const std::vector<uint8_t> png = EncodePng(*SamplePicture(64, 64));  // 16 KiB of pixels
    const std::vector<uint8_t> jpeg = EncodeJpeg(*SamplePicture(64, 64), 80);
    // 64 * 64 * 4 is 16384 bytes, one more than this limit allows. The side limit stays wide so
    // that it plays no part.
    const DecodeLimits tight{8192, 16 * 1024 - 1};
    ExpectRefused(png, "png over a tight limit", "pixel buffer limit", tight);
    ExpectRefused(jpeg, "jpeg over a tight limit", "pixel buffer limit", tight);
    // The opposite case: 1 MiB is plenty for the pixels, so only the side of 64 against 63 can
    // refuse the picture.
    const DecodeLimits narrow{63, size_t{1} << 20};
    ExpectRefused(png, "png over a narrow side", "63 px side limit", narrow);
    std::string error;
    // Side and buffer both exactly at their limits must pass, which shows that the limits are
    // inclusive.
    EXPECT_NE(Decode(png, &error, DecodeLimits{64, 16 * 1024}), nullptr) << error;
}

TEST(ImageCodecTest, GarbageFailsCleanly) {
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(4096);
    for (auto& b : noise) b = static_cast<uint8_t>(random());
    // Genuine opening bytes go in front of the noise, so that it looks like the format in question
    // and not like an unknown one.
    std::vector<uint8_t> pngNoise = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    pngNoise.insert(pngNoise.end(), noise.begin(), noise.end());
    std::vector<uint8_t> jpegNoise = {0xFF, 0xD8, 0xFF};
    jpegNoise.insert(jpegNoise.end(), noise.begin(), noise.end());
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"noise", noise},
        {"png signature then noise", pngNoise},
        {"jpeg marker then noise", jpegNoise},
    };
    for (const auto& [label, bytes] : cases) ExpectRefused(bytes, label);
    std::string error;
    // A null pointer must be refused even though the length claims ten bytes.
    EXPECT_EQ(DecodeImage(nullptr, 10, &error), nullptr);
    EXPECT_EQ(DecodeImage(noise.data(), noise.size()), nullptr) << "the reason is optional";
}

TEST(ImageCodecTest, EncodingAnEmptyTextureGivesNothing) {
    EXPECT_TRUE(EncodePng(Texture()).empty());
    EXPECT_TRUE(EncodeJpeg(Texture()).empty());
}

class ImageCodecFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The name joins the test run's seed and the address of this fixture object, to keep
        // directories apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("pombo_codec_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(ImageCodecFileTest, SavedPngLoadsBackNamedAfterTheFile) {
    const auto picture = SamplePicture(20, 10);
    const std::string path = (dir_ / "drawing.png").string();
    ASSERT_TRUE(SavePng(*picture, path));
    std::string error;
    const auto loaded = LoadImageFile(path, &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_TRUE(SamePixels(*loaded, *picture));
    // The texture is named after the last part of the path alone, extension included.
    EXPECT_EQ(loaded->name(), "drawing.png");
}

TEST_F(ImageCodecFileTest, MissingOrBrokenFilesFailWithTheirPath) {
    Log::Clear();
    std::string error;
    const std::string missing = (dir_ / "missing.png").string();
    EXPECT_EQ(LoadImageFile(missing, &error), nullptr);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_TRUE(Log::Contains(missing, LogLevel::Error));

    const std::string broken = (dir_ / "broken.jpg").string();
    {
        // The inner scope closes the stream, so the bytes are written out before the file is
        // loaded. The space after the last \xFF matters too: a hex digit there would be read as
        // part of the escape.
        std::ofstream out(broken, std::ios::binary);
        out << "\xFF\xD8\xFF not really";
    }
    EXPECT_EQ(LoadImageFile(broken, &error), nullptr);
    EXPECT_NE(error.find(broken), std::string::npos) << error;

    // A missing parent directory makes saving return false; it is not created on the way.
    EXPECT_FALSE(SavePng(*SamplePicture(2, 2), (dir_ / "no_such_dir" / "x.png").string()));
}

}  // namespace
}  // namespace vexa
