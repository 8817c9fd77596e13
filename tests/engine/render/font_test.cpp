/*
 * Checks that UTF-8 text is laid out, measured and drawn into textures as its style asks. The
 * tests compare three answers from one renderer: the lines from Layout, the size from Measure and
 * the pixels from Render, which have to agree. Expected widths are mostly measured with the same
 * renderer first, so the tests hold no glyph sizes of a particular font. The last tests cover
 * fonts that cannot be opened and malformed text.
 */
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "tests/engine/render/texture_test_helpers.h"

namespace vexa {
namespace {

// Three words with several two-byte characters; the wrapping test depends on both the word count
// and the spaces.
constexpr const char* kGreeting = "¡Hola, niño! Máquina";

// A maximum width of 0 means no wrapping.
TextStyle Style(int size = 32, TextAlign align = TextAlign::Left, int maxWidth = 0) {
    TextStyle style;
    style.pixelSize = size;
    style.align = align;
    style.maxWidth = maxWidth;
    return style;
}

// Leftmost and rightmost inked columns within rows [top, bottom).
std::pair<int, int> InkColumns(const Texture& t, int top, int bottom) {
    // These starting values leave left greater than right when no pixel has ink, which callers can
    // test for.
    int left = t.width(), right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.GetPixel(x, y).a > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(FontTest, RendersSpanishTextInTheStyleColour) {
    TextRenderer text;
    TextStyle style = Style(28);
    style.color = Rgba8{20, 120, 220, 255};
    const auto texture = text.Render(kGreeting, style);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->width(), 100);
    EXPECT_GT(texture->height(), 20);
    EXPECT_GT(InkCount(*texture), 300);
    // Clear pixels must carry the colour as well, since the glyph shapes live in alpha alone. The
    // assertion stops at the first wrong pixel instead of reporting thousands.
    for (const Rgba8& p : texture->pixels()) ASSERT_TRUE(p.r == 20 && p.g == 120 && p.b == 220);
    EXPECT_EQ(texture->name(), std::string("text(") + kGreeting + ")");
}

TEST(FontTest, AccentsAreTheirOwnGlyphs) {
    TextRenderer text;
    const auto accented = text.Render("Máquina", Style());
    const auto plain = text.Render("Maquina", Style());
    // Read as Latin-1 bytes, "á" would be two glyphs and the word wider.
    ASSERT_EQ(accented->width(), plain->width());
    ASSERT_EQ(accented->height(), plain->height());
    EXPECT_FALSE(std::equal(accented->pixels().begin(), accented->pixels().end(), plain->pixels().begin()));
    // The tilde adds ink to the same letter.
    EXPECT_GT(InkCount(*text.Render("ñ", Style())), InkCount(*text.Render("n", Style())));
}

TEST(FontTest, LongerTextIsWiderAndBiggerTextIsBigger) {
    TextRenderer text;
    const int hola = text.Render("Hola", Style())->width();
    const int holaNino = text.Render("Hola, niño", Style())->width();
    const int all = text.Render(kGreeting, Style())->width();
    EXPECT_LT(hola, holaNino);
    EXPECT_LT(holaNino, all);
    const TextSize small = text.Measure(kGreeting, Style(16));
    const TextSize big = text.Measure(kGreeting, Style(48));
    // The pixel size triples from 16 to 48, but only more than double is asked for, which leaves
    // room for rounding and hinting.
    EXPECT_GT(big.width, small.width * 2);
    EXPECT_GT(big.height, small.height * 2);
    TextStyle bold = Style();
    bold.bold = true;
    EXPECT_GT(text.Measure(kGreeting, bold).width, text.Measure(kGreeting, Style()).width);
}

TEST(FontTest, MeasureMatchesTheRenderedSize) {
    TextRenderer text;
    // One plain line, one explicit break, one wrapped and centred text and one tiny glyph, so that
    // each way of forming lines is measured.
    const std::pair<const char*, TextStyle> cases[] = {
        {kGreeting, Style(20)},
        {"dos\nlíneas", Style(24)},
        {kGreeting, Style(30, TextAlign::Center, 120)},
        {"x", Style(8)},
    };
    for (const auto& [utf8, style] : cases) {
        const auto texture = text.Render(utf8, style);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(text.Measure(utf8, style), (TextSize{texture->width(), texture->height()})) << utf8;
    }
}

TEST(FontTest, WrapsAtSpacesWithinTheMaximumWidth) {
    TextRenderer text;
    const int wordWidth = text.Measure("Máquina", Style()).width;
    // Just wide enough for the measured word, so no two words of the greeting fit on one line.
    const TextStyle narrow = Style(32, TextAlign::Left, wordWidth + 2);
    const TextLayout layout = text.Layout(kGreeting, narrow);
    ASSERT_EQ(layout.lines.size(), 3u);
    // The space at a break belongs to neither line.
    EXPECT_EQ(layout.lines[0].text, "¡Hola,");
    EXPECT_EQ(layout.lines[1].text, "niño!");
    EXPECT_EQ(layout.lines[2].text, "Máquina");
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, narrow.maxWidth);
    const auto texture = text.Render(kGreeting, narrow);
    EXPECT_LE(texture->width(), narrow.maxWidth);
    // Each line but the last adds the line skip and the last adds its full height: for three
    // lines, two skips and one height.
    EXPECT_EQ(texture->height(), 2 * layout.lineSkip + layout.lineHeight);
    EXPECT_EQ(text.Layout(kGreeting, Style()).lines.size(), 1u) << "no width, no wrapping";
}

TEST(FontTest, AWordTooLongForTheWidthBreaksBetweenCharacters) {
    TextRenderer text;
    const std::string word = "ññññññññññ";  // ten two-byte characters
    const int three = text.Measure("ñññ", Style()).width;
    // Three characters fit on a line, so ten of them need 3 + 3 + 3 + 1, which is four lines.
    const TextLayout layout = text.Layout(word, Style(32, TextAlign::Left, three + 1));
    ASSERT_EQ(layout.lines.size(), 4u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, three + 1);
        // Each character is two bytes long, so an odd byte count would mean a cut in the middle of
        // one.
        EXPECT_EQ(line.text.size() % 2, 0u) << "never split inside a character";
        joined += line.text;
    }
    EXPECT_EQ(joined, word);
    // Narrower than one character: still one character per line, never an endless loop.
    EXPECT_EQ(text.Layout("ñññ", Style(32, TextAlign::Left, 1)).lines.size(), 3u);
}

TEST(FontTest, NewlinesStartLinesAndEmptyTextIsEmpty) {
    TextRenderer text;
    const TextLayout layout = text.Layout("uno\r\ndos\n", Style());
    // The pair \r\n is one break and leaves no \r in the text; the final newline opens a third,
    // empty line.
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].text, "uno");
    EXPECT_EQ(layout.lines[1].text, "dos");
    EXPECT_EQ(layout.lines[2].text, "");
    const auto empty = text.Render("", Style());
    // Empty text gives an empty texture, not null; null is the answer when the font cannot be
    // opened.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(text.Measure("", Style()), TextSize{});
}

TEST(FontTest, LinesAreAlignedInsideTheTexture) {
    TextRenderer text;
    struct Case {
        TextAlign align;
        const char* name;
    } cases[] = {{TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};
    for (const Case& c : cases) {
        const TextStyle style = Style(32, c.align);
        const TextLayout layout = text.Layout("WWWWWWWW\ni", style);
        const auto texture = text.Render("WWWWWWWW\ni", style);
        // Rows from one line skip down hold just the second line, whose single narrow letter shows
        // where the alignment put it. The wide first line sets the texture's width.
        const auto [left, right] = InkColumns(*texture, layout.lineSkip, texture->height());
        // With no ink at all left would exceed right, and the position checks below would mean
        // nothing.
        ASSERT_LE(left, right) << c.name << ": the short line has ink";
        const int w = texture->width();
        switch (c.align) {
            case TextAlign::Left: EXPECT_LT(right, w / 4) << c.name; break;
            case TextAlign::Right: EXPECT_GT(left, w * 3 / 4) << c.name; break;
            case TextAlign::Center: EXPECT_NEAR((left + right) / 2.0, w / 2.0, w * 0.05) << c.name; break;
        }
    }
}

TEST(FontTest, TranslucentColourScalesCoverage) {
    TextRenderer text;
    TextStyle style = Style();
    style.color = Rgba8{255, 255, 255, 100};
    const auto texture = text.Render("Hola", style);
    uint8_t most = 0;
    for (const Rgba8& p : texture->pixels()) most = std::max(most, p.a);
    // Full coverage of 255 scales to the colour's alpha of 100. The lower bound allows for glyphs
    // without a fully covered pixel.
    EXPECT_GE(most, 95);
    EXPECT_LE(most, 100);
}

TEST(FontTest, MissingFontsFailWithALoggedError) {
    // The log is shared between tests, and the count below must see only this test's messages.
    Log::Clear();
    TextRenderer text("/nonexistent/fonts");
    EXPECT_EQ(text.Render("Hola", Style()), nullptr);
    EXPECT_EQ(text.Measure("Hola", Style()), TextSize{});
    EXPECT_TRUE(Log::Contains("Cannot open font", LogLevel::Error));
    // Render and Measure both fail here, yet together they log a single message.
    EXPECT_EQ(Log::Count("Cannot open font"), 1u) << "each missing font is reported once";
}

TEST(FontTest, BrokenUtf8DoesNotCrash) {
    TextRenderer text;
    // Contains stray and cut-off sequences, the last one at the very end, where a decoder must not
    // read on past the string.
    const std::string broken = "ab\xC3\xFF\xE2\x82 cd \xF0\x9F";
    // The narrow width sends the broken bytes through the wrapping code too.
    const auto texture = text.Render(broken, Style(24, TextAlign::Left, 20));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->empty());
}

}  // namespace
}  // namespace vexa
