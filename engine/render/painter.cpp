#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_painter.h"

namespace vexa {
namespace {

constexpr int kMaxHeadlessSide = 8192;
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_Color ToSdl(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }

// Sprite uv has v = 0 at the bottom; SDL's texture coordinates start at the top.
SDL_FPoint ToTexCoord(glm::vec2 uv) { return {uv.x, 1.f - uv.y}; }

void LogSdlError(const std::string& what) { Log::Error("Painter: " + what + ": " + SDL_GetError()); }

PaintBackend g_defaultBackend = PaintBackend::OpenGl;
int g_samples = 0;

}  // namespace

QuadCorners RectCorners(float x, float y, float width, float height) {
    return {glm::vec2(x, y), glm::vec2(x + width, y), glm::vec2(x + width, y + height), glm::vec2(x, y + height)};
}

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

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* ownedTarget) : renderer_(renderer), ownedTarget_(ownedTarget) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = ownedTarget || (info.flags & SDL_RENDERER_SOFTWARE);
    // The software renderer blits fastest between equal formats; GPU renderers take RGBA bytes as they are.
    textureFormat_ = (info.flags & SDL_RENDERER_SOFTWARE) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::Painter(std::unique_ptr<GlPainter> gl) : gl_(std::move(gl)) {}

void Painter::SetDefaultBackend(PaintBackend backend) { g_defaultBackend = backend; }
PaintBackend Painter::defaultBackend() { return g_defaultBackend; }
void Painter::SetMultisampling(int samples) { g_samples = std::clamp(samples, 0, 16); }
int Painter::multisampling() { return g_samples; }

std::unique_ptr<Painter> Painter::CreateHeadless(int width, int height) {
    return CreateHeadless(width, height, g_defaultBackend);
}

std::unique_ptr<Painter> Painter::CreateHeadless(int width, int height, PaintBackend backend) {
    if (width < 1 || height < 1 || width > kMaxHeadlessSide || height > kMaxHeadlessSide) {
        Log::Error("Painter: headless size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return nullptr;
    }
    if (backend == PaintBackend::OpenGl) {
        GlContext* context = GlContext::Headless();
        if (!context) {
            Log::Error("cannot draw headless: " + GlContext::headlessError());
            return nullptr;
        }
        auto gl = GlPainter::CreateOffscreen(*context, width, height, g_samples);
        return gl ? std::unique_ptr<Painter>(new Painter(std::move(gl))) : nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        LogSdlError("cannot create the frame surface");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        LogSdlError("cannot create the software renderer");
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<Painter>(new Painter(renderer, target));
}

std::unique_ptr<Painter> Painter::ForRenderer(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    return std::unique_ptr<Painter>(new Painter(renderer, nullptr));
}

std::unique_ptr<Painter> Painter::CreateOffscreen(GlContext& context, int width, int height) {
    if (width < 1 || height < 1 || width > kMaxHeadlessSide || height > kMaxHeadlessSide) {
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

Painter::~Painter() {
    for (auto& [key, upload] : uploads_)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
    if (ownedTarget_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(ownedTarget_);
    }
}

int Painter::width() const {
    if (gl_) return gl_->width();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Painter::height() const {
    if (gl_) return gl_->height();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Painter::SetScale(glm::vec2 scale) {
    if (gl_) gl_->SetScale(scale);
    else SDL_RenderSetScale(renderer_, scale.x, scale.y);
}

glm::vec2 Painter::scale() const {
    if (gl_) return gl_->scale();
    float x = 1.f, y = 1.f;
    SDL_RenderGetScale(renderer_, &x, &y);
    return {x, y};
}

void Painter::SetLogicalSize(int width, int height) {
    if (gl_) gl_->SetLogicalSize(width, height);
    else SDL_RenderSetLogicalSize(renderer_, width, height);
}

bool Painter::hasLogicalSize() const {
    if (gl_) return gl_->hasLogicalSize();
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    return w != 0 || h != 0;
}

void Painter::SetDepthMode(DepthMode mode) {
    if (gl_) gl_->SetDepthMode(mode);
}

void Painter::ClearDepth() {
    if (gl_ && (clips_.empty() || (clips_.back().width > 0 && clips_.back().height > 0))) gl_->ClearDepth();
}

int Painter::drawCalls() const { return gl_ ? gl_->drawCalls() : submits_; }
int Painter::samples() const { return gl_ ? gl_->samples() : 0; }
size_t Painter::uploadCount() const { return gl_ ? gl_->uploadCount() : uploads_.size(); }
uint64_t Painter::uploadedTexels() const { return gl_ ? gl_->uploadedTexels() : 0; }

void Painter::BeginFrame(Rgba8 clearColor) {
    clips_.clear();
    submits_ = 0;
    if (gl_) {
        gl_->BeginFrame(clearColor);
        return;
    }
    ReleaseDeadUploads();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

void Painter::DrawQuad(const TexturePtr& texture, const QuadCorners& corners, Rgba8 tint, UvRect uv) {
    const float left = uv.x, right = uv.x + uv.width, bottom = uv.y, top = uv.y + uv.height;
    const std::array<PaintVertex, 4> vertices = {
        PaintVertex{corners[0], tint, {left, top}}, PaintVertex{corners[1], tint, {right, top}},
        PaintVertex{corners[2], tint, {right, bottom}}, PaintVertex{corners[3], tint, {left, bottom}}};
    Submit(vertices, kQuadIndices, texture);
}

void Painter::DrawTriangles(std::span<const PaintVertex> vertices, const TexturePtr& texture) {
    Submit(vertices.first(vertices.size() - vertices.size() % 3), {}, texture);
}

void Painter::DrawTriangles(std::span<const PaintVertex> vertices, const TexturePtr& texture, const PaintEffectPtr& effect,
                            const PaintSurface& surface) {
    Submit(vertices.first(vertices.size() - vertices.size() % 3), {}, texture, effect, surface);
}

void Painter::SetMaskShapes(std::span<const MaskShape> shapes) {
    if (gl_) gl_->SetMaskShapes(shapes);
}

void Painter::SetLights(const PaintLights& lights) {
    if (gl_) gl_->SetLights(lights);
}

void Painter::DrawConvexPolygon(std::span<const PaintVertex> vertices, const TexturePtr& texture) {
    if (vertices.size() < 3) return;
    std::vector<int> fan;
    fan.reserve((vertices.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    Submit(vertices, fan, texture);
}

namespace {
// Output pixels a textured triangle may span before the software renderer gets it in pieces.
constexpr float kMaxSoftwareTriangleSide = 320.f;
}  // namespace

void Painter::Submit(std::span<const PaintVertex> vertices, std::span<const int> indices, const TexturePtr& texture,
                     const PaintEffectPtr& effect, const PaintSurface& surface) {
    if (vertices.empty()) return;
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;  // clipped away
    if (gl_) {
        gl_->Submit(vertices, indices, texture, effect, surface);
        return;
    }
    ++submits_;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        Upload* upload = UploadFor(texture);
        if (!upload) return;
        sdlTexture = upload->texture;
        // Opaque pictures drawn without translucent tint skip blending, which the software renderer
        // spends most of its time on (full-screen backgrounds).
        const bool blend = !upload->opaque || std::any_of(vertices.begin(), vertices.end(),
                                                          [](const PaintVertex& v) { return v.color.a != 255; });
        if (blend != upload->blending) {
            SDL_SetTextureBlendMode(sdlTexture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            upload->blending = blend;
        }
    }
    std::vector<SDL_Vertex> sdlVertices(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        sdlVertices[i] = {{vertices[i].position.x, vertices[i].position.y}, ToSdl(vertices[i].color), ToTexCoord(vertices[i].uv)};
    float scaleX = 1.f, scaleY = 1.f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (software_ && sdlTexture && HasLargeTriangle(sdlVertices, std::max(scaleX, scaleY))) {
        // SDL's software renderer misplaces texels across large textured triangles (torn corners on big
        // rounded cards); smaller triangles draw true.
        sdlVertices = SplitLargeTriangles(sdlVertices, indices, kMaxSoftwareTriangleSide / std::max(scaleX, scaleY));
        indices = {};
    }
    if (SDL_RenderGeometry(renderer_, sdlTexture, sdlVertices.data(), static_cast<int>(sdlVertices.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size())) != 0)
        LogSdlError("drawing failed");
}

bool Painter::HasLargeTriangle(const std::vector<SDL_Vertex>& vertices, float pixelsPerUnit) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return std::max(maxX - minX, maxY - minY) * pixelsPerUnit > kMaxSoftwareTriangleSide;
}

std::vector<SDL_Vertex> Painter::SplitLargeTriangles(const std::vector<SDL_Vertex>& in, std::span<const int> indices,
                                                     float kMaxSide) {
    constexpr int kMaxDepth = 5;
    auto mid = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        SDL_Vertex m;
        m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
        m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
        m.color = {static_cast<Uint8>((a.color.r + b.color.r) / 2), static_cast<Uint8>((a.color.g + b.color.g) / 2),
                   static_cast<Uint8>((a.color.b + b.color.b) / 2), static_cast<Uint8>((a.color.a + b.color.a) / 2)};
        return m;
    };
    auto longest = [](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        auto len = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            return std::max(std::fabs(p.position.x - q.position.x), std::fabs(p.position.y - q.position.y));
        };
        return std::max({len(a, b), len(b, c), len(c, a)});
    };
    std::vector<SDL_Vertex> out;
    std::function<void(const SDL_Vertex&, const SDL_Vertex&, const SDL_Vertex&, int)> emit =
        [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
            if (depth >= kMaxDepth || longest(a, b, c) <= kMaxSide) {
                out.insert(out.end(), {a, b, c});
                return;
            }
            SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            emit(a, ab, ca, depth + 1);
            emit(ab, b, bc, depth + 1);
            emit(ca, bc, c, depth + 1);
            emit(ab, bc, ca, depth + 1);
        };
    const size_t count = indices.empty() ? in.size() : indices.size();
    auto at = [&](size_t i) -> const SDL_Vertex& { return in[indices.empty() ? i : static_cast<size_t>(indices[i])]; };
    for (size_t i = 0; i + 2 < count; i += 3) emit(at(i), at(i + 1), at(i + 2), 0);
    return out;
}

Painter::Upload* Painter::UploadFor(const TexturePtr& texture) {
    if (texture->empty()) return nullptr;
    auto found = uploads_.find(texture.get());
    // An expired entry under this address belonged to a texture that died; the address was reused.
    if (found != uploads_.end() && (found->second.source.expired() || found->second.width != texture->width() ||
                                    found->second.height != texture->height())) {
        if (found->second.texture) SDL_DestroyTexture(found->second.texture);
        uploads_.erase(found);
        found = uploads_.end();
    }
    if (found == uploads_.end()) {
        Upload upload{texture, nullptr, 0, texture->width(), texture->height(), false, true};
        upload.texture = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, upload.width, upload.height);
        if (upload.texture) {
            SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
        } else {
            // Remembered as failed until the texture changes, so one bad texture logs once, not every frame.
            LogSdlError("cannot upload '" + texture->name() + "'");
            upload.version = texture->version();
        }
        found = uploads_.emplace(texture.get(), upload).first;
    }
    Upload& upload = found->second;
    if (upload.version != texture->version()) {
        if (!upload.texture) return nullptr;
        CopyPixels(*texture, upload.texture);
        upload.version = texture->version();
        const auto pixels = texture->pixels();
        upload.opaque = std::all_of(pixels.begin(), pixels.end(), [](Rgba8 p) { return p.a == 255; });
    }
    return upload.texture ? &upload : nullptr;
}

void Painter::CopyPixels(const Texture& source, SDL_Texture* target) {
    const int pitch = source.width() * static_cast<int>(sizeof(Rgba8));
    if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(target, nullptr, source.bytes(), pitch);
        return;
    }
    conversionScratch_.resize(static_cast<size_t>(source.width()) * source.height());
    SDL_ConvertPixels(source.width(), source.height(), SDL_PIXELFORMAT_RGBA32, source.bytes(), pitch, textureFormat_,
                      conversionScratch_.data(), pitch);
    SDL_UpdateTexture(target, nullptr, conversionScratch_.data(), pitch);
}

void Painter::ReleaseDeadUploads() {
    std::erase_if(uploads_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void Painter::PushClip(ClipRect rect) {
    if (!clips_.empty()) {
        const SDL_Rect outer{clips_.back().x, clips_.back().y, clips_.back().width, clips_.back().height};
        const SDL_Rect inner{rect.x, rect.y, rect.width, rect.height};
        SDL_Rect both{};
        if (SDL_IntersectRect(&outer, &inner, &both)) rect = {both.x, both.y, both.w, both.h};
        else rect = {rect.x, rect.y, 0, 0};
    }
    clips_.push_back(rect);
    ApplyClip();
}

void Painter::PopClip() {
    if (clips_.empty()) {
        Log::Warning("Painter: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    if (gl_) {
        gl_->SetClip(clips_.empty() ? nullptr : &clips_.back());
        return;
    }
    if (clips_.empty() || clips_.back().width <= 0 || clips_.back().height <= 0) {
        // An empty clip draws nothing; Submit skips the work, so SDL's clip can stay as it is.
        if (clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clips_.back().x, clips_.back().y, clips_.back().width, clips_.back().height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

TexturePtr Painter::ReadBack() {
    if (gl_) return gl_->ReadBack();
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<Rgba8> pixels(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * static_cast<int>(sizeof(Rgba8))) != 0) {
        LogSdlError("cannot read the frame back");
        return nullptr;
    }
    return Texture::FromPixels(w, h, std::move(pixels), "frame");
}

void Painter::Present() {
    if (gl_) {
        gl_->Present();
        return;
    }
    if (!ownedTarget_) SDL_RenderPresent(renderer_);
}

}  // namespace vexa
