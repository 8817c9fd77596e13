#pragma once
// Text to textures with SDL2_ttf and the DejaVu fonts: UTF-8 in, word wrapping to a width, lines
// aligned left, centre or right inside the texture. Needs no window and no video subsystem.
// Use from the main thread only.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/render/palette.h"
#include "engine/render/texture.h"

struct _TTF_Font;  // SDL_ttf's TTF_Font

namespace vexa {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;  // clamped to 1..kMaxFontPixelSize
    Rgba8 color = palette::kTextDark;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    int maxWidth = 0;  // pixels; longer lines wrap at spaces (inside a word if it alone is too long); 0: only at '\n'
};

constexpr int kMaxFontPixelSize = 512;

struct TextSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextSize&) const = default;
};

struct TextLine {
    std::string text;
    int width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int lineSkip = 0;    // from one baseline to the next
    int lineHeight = 0;  // one line's own height
    TextSize size;       // the tight box around all lines
};

class TextRenderer {
public:
    // The font folder is the one the app handed in at start-up unless told.
    explicit TextRenderer(std::string fontDir = Application::fontPath());
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The texture is exactly the text's size (0x0 for no text); its pixels all have the style's colour,
    // the glyphs are in the alpha. nullptr when the font cannot be loaded (logged).
    TexturePtr Render(std::string_view utf8, const TextStyle& style);
    TextSize Measure(std::string_view utf8, const TextStyle& style);
    TextLayout Layout(std::string_view utf8, const TextStyle& style);

    // The app-wide renderer with the bundled fonts. It lives until the process ends, as SDL_ttf does.
    static TextRenderer& Shared();

private:
    _TTF_Font* FontFor(int pixelSize, bool bold);
    int LineWidth(_TTF_Font* font, const std::string& text) const;
    void WrapParagraph(_TTF_Font* font, std::string_view paragraph, int maxWidth, std::vector<TextLine>& out) const;
    void BreakWord(_TTF_Font* font, std::string_view word, int maxWidth, std::string& line,
                   std::vector<TextLine>& out) const;

    std::string fontDir_;
    std::map<std::pair<bool, int>, _TTF_Font*> fonts_;
    std::set<std::pair<bool, int>> failedFonts_;  // logged once, not retried
};

}  // namespace vexa
