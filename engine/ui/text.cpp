/*
 * Turns a string into one textured quad placed inside the element's rectangle. PopulateMesh
 * gathers the inputs and compares them with those kept in prepared_; when they differ, Prepare
 * chooses a size, cuts lines that do not fit, fetches a texture from the shared cache and places
 * the quad. Layout is measured in pixels, which are canvas units times a scale, and results are
 * divided by that scale again. The preferred sizes are measured afresh on each call and leave
 * prepared_ alone.
 */
#include "engine/ui/text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_texture_cache.h"
#include "engine/ui/ui_json.h"

namespace vexa {

namespace {
// Both helpers rely on TextAnchor listing left, centre, right within each row: MiddleRight is 5,
// so its column is 5 % 3 = 2 and its row 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

const char* AnchorName(TextAnchor a) {
    static constexpr const char* kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    return kNames[static_cast<int>(a)];
}
}  // namespace

Text::Text() { color = Color(50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 1.f); }

// Colour is left out because it is applied when the quad is added, so a fade reuses the texture. A
// further input to Prepare must be compared here too, or the old quad would stay in use.
bool Text::Prepared::operator==(const Prepared& o) const {
    return text == o.text && fontSize == o.fontSize && fontStyle == o.fontStyle && alignment == o.alignment &&
           horizontal == o.horizontal && vertical == o.vertical && bestFit == o.bestFit && minSize == o.minSize &&
           maxSize == o.maxSize && rect == o.rect && scale == o.scale;
}

TextStyle Text::StyleFor(int size, float width, float scale) const {
    TextStyle style;
    style.pixelSize = std::clamp(static_cast<int>(std::lround(size * scale)), 1, kMaxFontPixelSize);
    style.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    style.align = static_cast<TextAlign>(Column(alignment));
    // A maxWidth of 0 means no wrapping, so a wrapped width is kept at 1 or more; a rectangle
    // narrower than one pixel would otherwise turn wrapping off.
    style.maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(std::floor(width * scale))) : 0;
    return style;
}

int Text::BestFitSize(const Rect& r, float scale) const {
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int hi = std::max(lo, resizeTextMaxSize);
    auto fits = [&](int size) {
        TextSize s = TextTextureCache::Shared().Layout(text, StyleFor(size, r.width, scale)).size;
        return s.width <= r.width * scale + 0.5f && s.height <= r.height * scale + 0.5f;
    };
    if (!fits(lo)) return lo;
    // Rounding mid up guarantees progress when lo and hi are neighbours. From 10 to 40 the first
    // try is 25; the range then becomes 25 to 40 if it fits, or 10 to 24 if not.
    while (lo < hi) {  // the largest size that fits
        int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

std::string Text::VisiblePart(const TextStyle& style, float heightPixels) const {
    // With a line skip of 20, a line height of 18 and 60 pixels available, the loop below tests
    // 38, 58 and 78, and so keeps three lines.
    TextLayout layout = TextTextureCache::Shared().Layout(text, style);
    if (layout.lines.size() <= 1 || layout.lineSkip <= 0) return text;
    // The first line always shows, so a slightly short rectangle never hides a label completely.
    size_t fit = 1;
    while (fit < layout.lines.size() && static_cast<float>(fit) * layout.lineSkip + layout.lineHeight <= heightPixels + 0.5f) ++fit;
    if (fit >= layout.lines.size()) return text;
    std::string shown;
    for (size_t i = 0; i < fit; ++i) {
        if (i) shown += '\n';
        shown += layout.lines[i].text;
    }
    return shown;
}

void Text::Prepare(Prepared& p) const {
    int size = p.bestFit ? BestFitSize(p.rect, p.scale) : fontSize;
    TextStyle style = StyleFor(size, p.rect.width, p.scale);
    std::string shown = verticalOverflow == VerticalWrapMode::Truncate ? VisiblePart(style, p.rect.height * p.scale) : text;
    p.texture = TextTextureCache::Shared().Get(shown, style);
    if (!p.texture || p.texture->empty()) {
        p.texture = nullptr;
        return;
    }
    const Rect& r = p.rect;
    const float w = static_cast<float>(p.texture->width()) / p.scale;
    const float h = static_cast<float>(p.texture->height()) / p.scale;
    const int col = Column(alignment), row = Row(alignment);
    // The quad is placed by its lower left corner with y growing upwards, so the upper row
    // subtracts the height from yMax.
    float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h * 0.5f : r.yMin();
    p.quad = {x, y, w, h};
}

TexturePtr Text::PopulateMesh(UiMesh& mesh, const UiMeshContext& context) const {
    if (text.empty()) return nullptr;
    RectTransform* rt = rectTransform();
    if (!rt) return nullptr;
    Prepared want;
    want.text = text;
    want.fontSize = fontSize;
    want.fontStyle = fontStyle;
    want.alignment = alignment;
    want.horizontal = horizontalOverflow;
    want.vertical = verticalOverflow;
    want.bestFit = resizeTextForBestFit;
    want.minSize = resizeTextMinSize;
    want.maxSize = resizeTextMaxSize;
    want.rect = rt->rect();
    want.scale = context.pixelsPerUnit > 0.f ? context.pixelsPerUnit : 1.f;
    // A missing texture also forces a new attempt, so text that could not be rendered shows up
    // once rendering succeeds.
    if (!(want == prepared_) || !prepared_.texture) {
        Prepare(want);
        prepared_ = std::move(want);
    }
    if (!prepared_.texture) return nullptr;
    mesh.AddQuad(prepared_.quad, {0, 0, 1, 1}, color);
    return prepared_.texture;
}

float Text::UnitScale() const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.f;
    return s > 0.f ? s : 1.f;
}

float Text::preferredWidth() const {
    if (text.empty()) return 0.f;
    const float scale = UnitScale();
    TextStyle style = StyleFor(fontSize, 0.f, scale);
    // Under Wrap, the zero width passed above yields a maxWidth of 1, so it is reset to measure
    // unwrapped lines.
    style.maxWidth = 0;
    return static_cast<float>(TextTextureCache::Shared().Layout(text, style).size.width) / scale;
}

float Text::preferredHeight() const {
    if (text.empty()) return 0.f;
    const float scale = UnitScale();
    RectTransform* rt = rectTransform();
    TextStyle style = StyleFor(fontSize, rt ? rt->rect().width : 0.f, scale);
    return static_cast<float>(TextTextureCache::Shared().Layout(text, style).size.height) / scale;
}

void Text::DumpState(nlohmann::json& out) const {
    Graphic::DumpState(out);
    out["text"] = text;
    out["font"] = font;
    out["fontSize"] = fontSize;
    out["alignment"] = AnchorName(alignment);
    static constexpr const char* kStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    out["fontStyle"] = kStyles[static_cast<int>(fontStyle)];
}

}  // namespace vexa
