/*
 * Keeps two pictures of equal size for a mesh, the base and the paint, and lets stamps change only
 * the paint. EnsureCanvas makes both on first need, taking the base from the material before the
 * paint replaces it there. World points and ray hits are turned into a uv first, and then paint
 * and erase calls alike meet in StampAt. Erasing and clearing read from the base, so whatever
 * changes the canvas size must resize the base as well.
 */
#include "engine/paint/paint_canvas.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/paint/mesh_surface.h"
#include "engine/paint/stamp_painter.h"
#include "engine/physics3d/collider.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace vexa {
namespace {

constexpr int kMaxSide = 4096;

// Bilinear, straight channels; `tint` multiplies every pixel.
TexturePtr Resampled(const Texture& source, int width, int height, Color tint) {
    auto out = Texture::Make(width, height);
    const int sw = source.width(), sh = source.height();
    const auto src = source.pixels();
    const auto at = [&](int x, int y) {
        return Color::FromRgba8(src[static_cast<size_t>(Mathf::Clamp(y, 0, sh - 1)) * static_cast<size_t>(sw) +
                                    static_cast<size_t>(Mathf::Clamp(x, 0, sw - 1))]);
    };
    out->Edit([&](std::span<Rgba8> px) {
        for (int y = 0; y < height; ++y) {
            // Maps pixel centres to pixel centres. Going from 2 to 4 rows, row 0 gives 0.5 * 2 / 4
            // - 0.5 = -0.25, so y0 is -1 and ty 0.75; `at` clamps both rows to 0, which repeats
            // the edge.
            const float fy = (y + 0.5f) * sh / height - 0.5f;
            const int y0 = static_cast<int>(std::floor(fy));
            const float ty = fy - y0;
            for (int x = 0; x < width; ++x) {
                const float fx = (x + 0.5f) * sw / width - 0.5f;
                const int x0 = static_cast<int>(std::floor(fx));
                const float tx = fx - x0;
                const Color top = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
                const Color bottom = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
                px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    (Color::LerpUnclamped(top, bottom, ty) * tint).ToRgba8();
            }
        }
    });
    return out;
}

void CopyPixels(const Texture& from, Texture& to) {
    // Sizes the target first so the copy fits; the texture object stays the same, so the material
    // and other holders of the pointer see the new pixels.
    to.Create(from.width(), from.height());
    to.Edit([&](std::span<Rgba8> px) { std::copy(from.pixels().begin(), from.pixels().end(), px.begin()); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void PaintCanvas::Awake() { EnsureCanvas(); }

void PaintCanvas::SetTextureSize(int width, int height) {
    width_ = Mathf::Clamp(width, 1, kMaxSide);
    height_ = Mathf::Clamp(height, 1, kMaxSide);
    // Without a canvas the size is only noted, and EnsureCanvas applies it later.
    if (!paint_) return;
    // The base goes first because ClearPaint gives the paint the base's size. It is resampled from
    // its current pixels, so detail lost by shrinking does not return on growing.
    if (base_->width() != width_ || base_->height() != height_) base_ = Resampled(*base_, width_, height_, Color::White());
    ClearPaint();
}

void PaintCanvas::SetMaterialIndex(int index) {
    materialIndex_ = std::max(0, index);
    if (paint_) ShowOnRenderer();
}

// Called at the start of operations that need the pictures; repeat calls only check the renderer
// again, so a material that was given another texture shows the paint again.
bool PaintCanvas::EnsureCanvas() {
    if (!paint_) {
        if (!base_) TakeBaseFromMaterial();
        if (base_->width() != width_ || base_->height() != height_) base_ = Resampled(*base_, width_, height_, Color::White());
        paint_ = Texture::Make(width_, height_, {}, gameObject().name() + " (Paint)");
        CopyPixels(*base_, *paint_);
    }
    ShowOnRenderer();
    return true;
}

void PaintCanvas::TakeBaseFromMaterial() {
    Color tint = Color::White();
    TexturePtr picture;
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        const Material& m = renderer->material(materialIndex_);
        tint = m.color();
        picture = m.mainTexture();
    }
    // The material's colour is baked into the base here, which is why ShowOnRenderer can turn it
    // white.
    if (picture && !picture->empty()) base_ = Resampled(*picture, width_, height_, tint);
    else base_ = Texture::Make(width_, height_, tint.ToRgba8());
    base_->SetName(gameObject().name() + " (Base)");
}

void PaintCanvas::ShowOnRenderer() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    Material& m = renderer->material(materialIndex_);
    // Already showing: leave the material alone, so a colour set on it since then survives.
    if (m.mainTexture() == paint_) return;
    m.SetMainTexture(paint_);
    // The tint is already in the pixels; keeping a colour of 0.5 would darken a 0.5 base to 0.25.
    m.SetColor(Color::White());
}

void PaintCanvas::ClearPaint() {
    EnsureCanvas();
    CopyPixels(*base_, *paint_);
}

void PaintCanvas::SetBaseTexture(const TexturePtr& texture) {
    if (texture && !texture->empty()) base_ = Resampled(*texture, width_, height_, Color::White());
    else base_ = Texture::Make(width_, height_, Color::White().ToRgba8());
    if (paint_) ClearPaint();
}

void PaintCanvas::SetBaseColor(Color color) {
    base_ = Texture::Make(width_, height_, color.ToRgba8());
    if (paint_) ClearPaint();
}

const TexturePtr& PaintCanvas::paintTexture() {
    EnsureCanvas();
    return paint_;
}

const TexturePtr& PaintCanvas::baseTexture() {
    EnsureCanvas();
    return base_;
}

// ---------------------------------------------------------------------------------------------
// Finding the uv

bool PaintCanvas::NearestUV(Vec3 worldPoint, Vec2& uv, float* distance) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh()) return false;
    const auto found = MeshSurface::Nearest(*filter->mesh(), transform(), worldPoint);
    if (!found) return false;
    uv = found->uv;
    if (distance) *distance = found->distance;
    return true;
}

bool PaintCanvas::HitUV(const RaycastHit& hit, Vec2& uv) const {
    if (!hit.collider || &hit.collider->gameObject() != &gameObject()) return false;
    // A triangle index means the hit brings its own texture coordinate; other hits need the
    // search, limited by distance since a collider's shape can differ from the mesh.
    if (hit.triangleIndex >= 0) {
        uv = hit.textureCoord;
        return true;
    }
    float distance = 0;
    return NearestUV(hit.point, uv, &distance) && distance <= maxWorldDistance_;
}

// ---------------------------------------------------------------------------------------------
// Painting

bool PaintCanvas::StampAt(Vec2 uv, const Brush& brush, bool erase) {
    EnsureCanvas();
    Brush b = brush;
    // Either side can ask for erasing, so Paint with an erasing brush erases, while Erase never
    // paints.
    b.erase = erase || brush.erase;
    return StampPainter::Apply(*paint_, base_.get(), uv, b);
}

bool PaintCanvas::StampNear(Vec3 worldPoint, const Brush& brush, bool erase, bool limitDistance) {
    Vec2 uv;
    float distance = 0;
    if (!NearestUV(worldPoint, uv, &distance)) return false;
    // Written as a negated <= so that a NaN limit also refuses.
    if (limitDistance && !(distance <= maxWorldDistance_)) return false;
    return StampAt(uv, brush, erase);
}

bool PaintCanvas::Paint(const RaycastHit& hit, const Brush& brush) {
    Vec2 uv;
    // HitUV runs first, so a missed hit does not create the canvas.
    return HitUV(hit, uv) && StampAt(uv, brush, false);
}
bool PaintCanvas::PaintAtWorldPoint(Vec3 worldPoint, const Brush& brush) { return StampNear(worldPoint, brush, false, true); }
bool PaintCanvas::PaintNearestTriangle(Vec3 worldPoint, const Brush& brush) { return StampNear(worldPoint, brush, false, false); }
bool PaintCanvas::PaintUV(Vec2 uv, const Brush& brush) { return StampAt(uv, brush, false); }

bool PaintCanvas::Erase(const RaycastHit& hit, const Brush& brush) {
    Vec2 uv;
    return HitUV(hit, uv) && StampAt(uv, brush, true);
}
bool PaintCanvas::EraseAtWorldPoint(Vec3 worldPoint, const Brush& brush) { return StampNear(worldPoint, brush, true, true); }
bool PaintCanvas::EraseNearestTriangle(Vec3 worldPoint, const Brush& brush) { return StampNear(worldPoint, brush, true, false); }
bool PaintCanvas::EraseUV(Vec2 uv, const Brush& brush) { return StampAt(uv, brush, true); }

// ---------------------------------------------------------------------------------------------
// Files

bool PaintCanvas::SaveToPng(const std::string& path) {
    EnsureCanvas();
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, so there is nothing to create and ec stays clear.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("paint: cannot make the folder for " + path + ": " + ec.message());
        return false;
    }
    return SavePng(*paint_, path);
}

bool PaintCanvas::LoadFromPng(const std::string& path) {
    std::string error;
    DecodeLimits limits;
    limits.maxSide = kMaxSide;
    // Decoded before anything is touched, so a failure changes neither size nor pictures.
    TexturePtr picture = LoadImageFile(path, &error, limits);
    if (!picture || picture->empty()) {
        Log::Error("paint: cannot load " + path + (error.empty() ? std::string() : ": " + error));
        return false;
    }
    EnsureCanvas();
    if (picture->width() != width_ || picture->height() != height_) {
        width_ = picture->width();
        height_ = picture->height();
        // StampPainter refuses to erase when base and paint differ in size, so the base follows
        // the loaded picture. It keeps its own content: erasing afterwards brings back the base,
        // not the file.
        base_ = Resampled(*base_, width_, height_, Color::White());
    }
    CopyPixels(*picture, *paint_);
    return true;
}

void PaintCanvas::DumpState(nlohmann::json& out) const {
    out["width"] = width_;
    out["height"] = height_;
    out["materialIndex"] = materialIndex_;
}

}  // namespace vexa
