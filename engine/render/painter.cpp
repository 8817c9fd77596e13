/*
 * Draws quads, triangles and convex polygons by turning them into vertex and index lists for a
 * GlPainter, which does the GL work. The factory functions hand back a Painter only once its
 * GlPainter exists, and most other calls forward straight to it. Shapes pass through Submit, which
 * drops them when there is nothing to draw or the current clip is empty. The clip stack is kept
 * here: each push is narrowed to the clip below it, and only the top entry is handed on.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_painter.h"

namespace vexa {
namespace {

constexpr int kMaxHeadlessSide = 8192;
// Two triangles sharing the diagonal from corner 0 to corner 2, so corners must run around the
// quad in order.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Shared by all painters and read when an offscreen or headless one is created; a later change
// does not reach painters already made through this value. ForGlContext does not use it.
int g_samples = 0;

bool ValidSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxHeadlessSide && height <= kMaxHeadlessSide;
}

}  // namespace

QuadCorners RectCorners(float x, float y, float width, float height) {
    return {glm::vec2(x, y), glm::vec2(x + width, y), glm::vec2(x + width, y + height), glm::vec2(x, y + height)};
}

// Offsets from the centre are turned first and the centre added last, keeping the corner order of
// RectCorners. For a 4 by 2 rectangle at 90 degrees, c is about 0 and s is 1, so the offset (2,
// -1) becomes (-1, -2): the right end swings up the picture.
QuadCorners RotatedRectCorners(glm::vec2 center, glm::vec2 size, float degrees) {
    const float radians = degrees * 3.14159265358979323846f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    const glm::vec2 half = size * 0.5f;
    const std::array<glm::vec2, 4> offsets = {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y),
                                              glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y)};
    QuadCorners corners;
    // With y pointing down, this turn looks counter-clockwise.
    for (size_t i = 0; i < 4; ++i)
        corners[i] = center + glm::vec2(offsets[i].x * c + offsets[i].y * s, -offsets[i].x * s + offsets[i].y * c);
    return corners;
}

// The factories pass a non-null GlPainter, which the forwarding methods rely on, as they use gl_
// unchecked.
Painter::Painter(std::unique_ptr<GlPainter> gl) : gl_(std::move(gl)) {}

// Out-of-range requests are pulled to the nearest limit: -1 becomes 0 and 32 becomes 16.
void Painter::SetMultisampling(int samples) { g_samples = std::clamp(samples, 0, 16); }
int Painter::multisampling() { return g_samples; }

// The size is checked before the shared headless context is asked for, so a refused size never
// touches GL. Callers must handle nullptr.
std::unique_ptr<Painter> Painter::CreateHeadless(int width, int height) {
    if (!ValidSize(width, height)) {
        Log::Error("Painter: headless size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return nullptr;
    }
    GlContext* context = GlContext::Headless();
    if (!context) {
        Log::Error("cannot draw headless: " + GlContext::headlessError());
        return nullptr;
    }
    auto gl = GlPainter::CreateOffscreen(*context, width, height, g_samples);
    return gl ? std::unique_ptr<Painter>(new Painter(std::move(gl))) : nullptr;
}

std::unique_ptr<Painter> Painter::CreateOffscreen(GlContext& context, int width, int height) {
    if (!ValidSize(width, height)) {
        Log::Error("Painter: offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return nullptr;
    }
    auto gl = GlPainter::CreateOffscreen(context, width, height, g_samples);
    return gl ? std::unique_ptr<Painter>(new Painter(std::move(gl))) : nullptr;
}

std::unique_ptr<Painter> Painter::ForGlContext(GlContext& context) {
    auto gl = GlPainter::ForWindow(context);
    return gl ? std::unique_ptr<Painter>(new Painter(std::move(gl))) : nullptr;
}

// Defined here because deleting through unique_ptr needs the complete GlPainter type, which
// gl_painter.h supplies.
Painter::~Painter() = default;

int Painter::width() const { return gl_->width(); }
int Painter::height() const { return gl_->height(); }
void Painter::SetScale(glm::vec2 scale) { gl_->SetScale(scale); }
glm::vec2 Painter::scale() const { return gl_->scale(); }
void Painter::SetLogicalSize(int width, int height) { gl_->SetLogicalSize(width, height); }
bool Painter::hasLogicalSize() const { return gl_->hasLogicalSize(); }
void Painter::SetDepthMode(DepthMode mode) { gl_->SetDepthMode(mode); }

void Painter::ClearDepth() {
    // An empty clip covers no pixels, so the clear is skipped just as Submit skips draws.
    if (clips_.empty() || (clips_.back().width > 0 && clips_.back().height > 0)) gl_->ClearDepth();
}

int Painter::drawCalls() const { return gl_->drawCalls(); }
int Painter::samples() const { return gl_->samples(); }
size_t Painter::uploadCount() const { return gl_->uploadCount(); }
uint64_t Painter::uploadedTexels() const { return gl_->uploadedTexels(); }

void Painter::BeginFrame(Rgba8 clearColor) {
    // A push left without its pop in the last frame does not stay on the stack to narrow this
    // frame's clips.
    clips_.clear();
    gl_->BeginFrame(clearColor);
}

void Painter::DrawQuad(const TexturePtr& texture, const QuadCorners& corners, Rgba8 tint, UvRect uv) {
    // Texture v runs up while corners start at the top, so corner 0 takes the high v: a uv rect of
    // 0, 0, 1, 1 gives corner 0 (0, 1) and corner 2 (1, 0).
    const float left = uv.x, right = uv.x + uv.width, bottom = uv.y, top = uv.y + uv.height;
    const std::array<PaintVertex, 4> vertices = {
        PaintVertex{corners[0], tint, {left, top}}, PaintVertex{corners[1], tint, {right, top}},
        PaintVertex{corners[2], tint, {right, bottom}}, PaintVertex{corners[3], tint, {left, bottom}}};
    Submit(vertices, kQuadIndices, texture);
}

void Painter::DrawTriangles(std::span<const PaintVertex> vertices, const TexturePtr& texture) {
    // Leftover vertices that make no whole triangle are cut off: 7 become 6, and 2 become none,
    // which Submit ignores. The empty index list goes with vertices already laid out in threes.
    Submit(vertices.first(vertices.size() - vertices.size() % 3), {}, texture);
}

void Painter::DrawTriangles(std::span<const PaintVertex> vertices, const TexturePtr& texture, const PaintEffectPtr& effect,
                            const PaintSurface& surface) {
    Submit(vertices.first(vertices.size() - vertices.size() % 3), {}, texture, effect, surface);
}

void Painter::SetMaskShapes(std::span<const MaskShape> shapes) { gl_->SetMaskShapes(shapes); }
void Painter::SetLights(const PaintLights& lights) { gl_->SetLights(lights); }

void Painter::DrawConvexPolygon(std::span<const PaintVertex> vertices, const TexturePtr& texture) {
    if (vertices.size() < 3) return;
    // A fan around vertex 0: five vertices give (0,1,2), (0,2,3), (0,3,4), nine indices. This
    // covers the outline correctly only if it is convex, which is not checked.
    std::vector<int> fan;
    fan.reserve((vertices.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    Submit(vertices, fan, texture);
}

void Painter::Submit(std::span<const PaintVertex> vertices, std::span<const int> indices, const TexturePtr& texture,
                     const PaintEffectPtr& effect, const PaintSurface& surface) {
    if (vertices.empty()) return;
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;  // clipped away
    gl_->Submit(vertices, indices, texture, effect, surface);
}

void Painter::PushClip(ClipRect rect) {
    if (!clips_.empty()) {
        // Overlap of both rectangles: an outer 0, 0, 100, 100 and a pushed 80, 90, 50, 50 leave
        // 80, 90, 20, 10. Once a clip is empty, those nested in it are empty too.
        const ClipRect& outer = clips_.back();
        const int left = std::max(outer.x, rect.x), top = std::max(outer.y, rect.y);
        const int right = std::min(outer.x + outer.width, rect.x + rect.width);
        const int bottom = std::min(outer.y + outer.height, rect.y + rect.height);
        // No overlap: an empty clip, which draws nothing.
        if (outer.width > 0 && outer.height > 0 && rect.width > 0 && rect.height > 0 && right > left && bottom > top)
            rect = {left, top, right - left, bottom - top};
        else rect = {rect.x, rect.y, 0, 0};
    }
    clips_.push_back(rect);
    ApplyClip();
}

void Painter::PopClip() {
    // An unmatched pop is logged and leaves the clip as it was.
    if (clips_.empty()) {
        Log::Warning("Painter: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

// nullptr stands for no clipping. Otherwise the pointer leads into clips_, so it holds only until
// the stack next changes; call this after every push or pop.
void Painter::ApplyClip() { gl_->SetClip(clips_.empty() ? nullptr : &clips_.back()); }

TexturePtr Painter::ReadBack() { return gl_->ReadBack(); }
bool Painter::KeepFrameIn(const TexturePtr& texture) { return gl_->KeepFrameIn(texture); }
GlContext& Painter::glContext() const { return gl_->context(); }
void Painter::Present() { gl_->Present(); }

}  // namespace vexa
