/*
 * Turns UTF-8 text into textures whose alpha holds the glyphs. Layout splits the text at line
 * breaks, WrapParagraph fills lines word by word, and BreakWord cuts a word that is too wide
 * alone. Render repeats that layout, draws the lines one by one and merges their coverage into one
 * texture, while Measure returns just the size. They all get fonts from FontFor, which opens a
 * font on first use and keeps it until the renderer is destroyed.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace vexa {
namespace {

// SDL_ttf is initialised once for the whole process and never shut down: fonts held by long-lived
// renderers stay valid until exit.
bool EnsureTtf() {
    // The static runs the lambda on the first call only, so a failed start is remembered too:
    // logged once and not tried again.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

// Bytes in the UTF-8 sequence at `i`; a broken sequence counts as one byte so it is never split further.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte matches no pattern and counts as one.
    const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// For scene dumps: the start of the text, cut on a character boundary.
std::string TextureNameFor(std::string_view text) {
    constexpr size_t kShown = 32;
    // The limit counts bytes but whole characters are taken, so the name may run slightly over: a
    // three-byte character starting at byte 31 ends at 34.
    size_t end = 0;
    while (end < text.size() && end < kShown) end += Utf8SequenceLength(text, end);
    std::string name = "text(" + std::string(text.substr(0, end));
    if (end < text.size()) name += "...";
    return name + ")";
}

// A longer run of text is cut rather than allocating an enormous texture.
constexpr int kMaxTextSide = 8192;

// In a box of 100 a line of 60 starts at 20 centred and at 40 on the right. The result is negative
// when the box was cut narrower than the line; CompositeLine then skips the pixels left of the
// texture.
int OffsetFor(TextAlign align, int boxWidth, int lineWidth) {
    switch (align) {
        case TextAlign::Left: return 0;
        case TextAlign::Center: return (boxWidth - lineWidth) / 2;
        case TextAlign::Right: return boxWidth - lineWidth;
    }
    return 0;
}

// Adds one rendered line's coverage (white glyphs on transparent) into the text's alpha.
void CompositeLine(SDL_Surface* glyphs, int left, int top, Texture& target) {
    // Converting yields a new surface that is freed below; the caller's own surface is left for
    // the caller to free. ARGB8888 puts alpha in the top byte, which the shift by 24 relies on.
    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs
                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    const int width = target.width(), height = target.height();
    target.Edit([&](std::span<Rgba8> pixels) {
        for (int y = 0; y < argb->h; ++y) {
            const int ty = top + y;
            if (ty < 0 || ty >= height) continue;
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int tx = left + x;
                if (tx < 0 || tx >= width) continue;
                const uint32_t coverage = row[x] >> 24;
                if (!coverage) continue;
                uint8_t& alpha = pixels[static_cast<size_t>(ty) * width + tx].a;
                // Blends as "over" instead of overwriting, because neighbouring lines can overlap:
                // 128 on 128 gives 128 + 63 = 191, and the sum can't pass 255.
                alpha = static_cast<uint8_t>(coverage + alpha * (255 - coverage) / 255);
            }
        }
    });
    SDL_UnlockSurface(argb);
    if (argb != glyphs) SDL_FreeSurface(argb);
}

}  // namespace

TextRenderer::TextRenderer(std::string fontDir) : fontDir_(std::move(fontDir)) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TextRenderer& TextRenderer::Shared() {
    static TextRenderer* shared = new TextRenderer();  // never destroyed: see EnsureTtf
    return *shared;
}

_TTF_Font* TextRenderer::FontFor(int pixelSize, bool bold) {
    // Clamping before the lookup makes sizes 600 and 512 share one font.
    const std::pair key(bold, std::clamp(pixelSize, 1, kMaxFontPixelSize));
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    if (failedFonts_.count(key) || !EnsureTtf()) return nullptr;
    const std::string path = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), key.second);
    if (!font) {
        Log::Error("Cannot open font " + path + " at " + std::to_string(key.second) + " px: " + TTF_GetError());
        failedFonts_.insert(key);
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

int TextRenderer::LineWidth(_TTF_Font* font, const std::string& text) const {
    int width = 0, height = 0;
    // A failed measurement also counts as width 0, so callers treat such text as fitting.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

void TextRenderer::BreakWord(_TTF_Font* font, std::string_view word, int maxWidth, std::string& line,
                             std::vector<TextLine>& out) const {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        const size_t n = Utf8SequenceLength(word, i);
        std::string longer = piece + std::string(word.substr(i, n));
        // An empty piece takes its first character whatever the width. Without that check, a
        // maxWidth narrower than one glyph would push empty lines.
        if (!piece.empty() && LineWidth(font, longer) > maxWidth) {
            out.push_back({piece, LineWidth(font, piece)});
            longer = std::string(word.substr(i, n));
        }
        piece = std::move(longer);
        i += n;
    }
    // The remainder is handed back unpushed so the next words can still join it.
    line = std::move(piece);
}

void TextRenderer::WrapParagraph(_TTF_Font* font, std::string_view paragraph, int maxWidth,
                                 std::vector<TextLine>& out) const {
    std::string line(maxWidth > 0 ? std::string_view() : paragraph);
    if (maxWidth > 0) {
        bool started = false;
        for (size_t start = 0;;) {
            // Two spaces in a row yield an empty word between them, which is how repeated spaces
            // survive in the line. `started` tells an empty first word from no word yet, so a
            // leading space is kept as well.
            const size_t end = paragraph.find(' ', start);
            const std::string_view word = paragraph.substr(start, end == std::string_view::npos ? end : end - start);
            std::string candidate = started ? line + ' ' + std::string(word) : std::string(word);
            if (LineWidth(font, candidate) <= maxWidth) {
                line = std::move(candidate);
            } else {
                if (started) out.push_back({line, LineWidth(font, line)});
                if (LineWidth(font, std::string(word)) <= maxWidth) line = std::string(word);
                else BreakWord(font, word, maxWidth, line, out);
            }
            started = true;
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    // Runs for an empty paragraph too, so a blank line keeps its place in the layout.
    out.push_back({line, LineWidth(font, line)});
}

TextLayout TextRenderer::Layout(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    _TTF_Font* font = FontFor(style.pixelSize, style.bold);
    // Returning early on empty text matters for the height below, where lines.size() - 1 needs at
    // least one line.
    if (!font || utf8.empty()) return layout;
    layout.lineSkip = TTF_FontLineSkip(font);
    layout.lineHeight = TTF_FontHeight(font);
    for (size_t start = 0;;) {
        const size_t end = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        // Drops the carriage return of a "\r\n" line ending so it isn't measured or drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(font, paragraph, style.maxWidth, layout.lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    for (const auto& line : layout.lines) layout.size.width = std::max(layout.size.width, line.width);
    // The last line adds its own height, not a full skip: three lines with skip 38 and height 37
    // make 2 * 38 + 37 = 113.
    layout.size.height = static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + layout.lineHeight;
    return layout;
}

TextSize TextRenderer::Measure(std::string_view utf8, const TextStyle& style) { return Layout(utf8, style).size; }

TexturePtr TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
    _TTF_Font* font = FontFor(style.pixelSize, style.bold);
    if (!font) return nullptr;
    TextLayout layout = Layout(utf8, style);
    if (layout.size.width > kMaxTextSide || layout.size.height > kMaxTextSide) {
        Log::Warning("Text cut to " + std::to_string(kMaxTextSide) + " px: " + TextureNameFor(utf8));
        layout.size.width = std::min(layout.size.width, kMaxTextSide);
        layout.size.height = std::min(layout.size.height, kMaxTextSide);
    }
    // Glyph pixels carry the colour everywhere so filtering at the rims blends towards it, not black.
    auto texture = Texture::Make(layout.size.width, layout.size.height, style.color.WithAlpha(0), TextureNameFor(utf8));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // Skipping still advances i, so the blank line leaves its gap; SDL_ttf reports an error
        // for zero-width text.
        if (line.text.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) {
            Log::Error(std::string("Text rendering failed: ") + TTF_GetError());
            continue;
        }
        CompositeLine(glyphs, OffsetFor(style.align, layout.size.width, line.width),
                      static_cast<int>(i) * layout.lineSkip, *texture);
        SDL_FreeSurface(glyphs);
    }
    if (style.color.a != 255) {
        // The style's alpha is applied after all lines are merged, so overlapping lines don't look
        // denser than the rest. Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255
        // = 100.
        texture->Edit([a = style.color.a](std::span<Rgba8> pixels) {
            for (Rgba8& p : pixels) p.a = static_cast<uint8_t>((p.a * a + 127) / 255);
        });
    }
    return texture;
}

}  // namespace vexa
