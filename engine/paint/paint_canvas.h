#pragma once
// Paint on a mesh. The canvas sits on an object with a MeshFilter and a MeshRenderer (and a
// MeshCollider for ray hits). It owns a paint texture of its own size, started from a base picture —
// the renderer material's main texture tinted by its colour, or that colour alone — and shows it as the
// main texture of the renderer's own material instance (whose colour becomes white, so paint shows in
// its true colours). Every operation returns whether anything was painted.
#include <string>

#include "engine/core/component.h"
#include "engine/paint/brush.h"
#include "engine/physics3d/raycast_hit.h"
#include "engine/render/texture.h"

namespace vexa {

class MeshFilter;
class MeshRenderer;

class PaintCanvas : public Component {
public:
    static constexpr int kDefaultSize = 512;
    // PaintAtWorldPoint succeeds only this close to the surface (world units) unless told otherwise.
    static constexpr float kDefaultMaxWorldDistance = 0.05f;

    // ---- set-up (any time; the canvas is made on first use or at Awake) ----
    int width() const { return width_; }
    int height() const { return height_; }
    // A new size restarts from the base picture (paint is lost); sides clamped to 1..4096.
    void SetTextureSize(int width, int height);
    // Which of the renderer's materials shows the paint.
    int materialIndex() const { return materialIndex_; }
    void SetMaterialIndex(int index);
    float maxWorldDistance() const { return maxWorldDistance_; }
    void SetMaxWorldDistance(float distance) { maxWorldDistance_ = distance; }

    // ---- painting (a brush in erase mode erases) ----
    // The hit must be on this object's collider and carry a texture coordinate (a MeshCollider hit).
    bool Paint(const RaycastHit& hit, const Brush& brush);
    // At the mesh point nearest to a world point, if it is within maxWorldDistance().
    bool PaintAtWorldPoint(Vec3 worldPoint, const Brush& brush);
    // At the point of the nearest triangle, however far away.
    bool PaintNearestTriangle(Vec3 worldPoint, const Brush& brush);
    bool PaintUV(Vec2 uv, const Brush& brush);
    // The same, putting the base picture back under the stamp.
    bool Erase(const RaycastHit& hit, const Brush& brush);
    bool EraseAtWorldPoint(Vec3 worldPoint, const Brush& brush);
    bool EraseNearestTriangle(Vec3 worldPoint, const Brush& brush);
    bool EraseUV(Vec2 uv, const Brush& brush);

    // ---- pictures ----
    // Back to the base picture.
    void ClearPaint();
    // A new base (resampled to the canvas size; null: white); the paint restarts from it.
    void SetBaseTexture(const TexturePtr& texture);
    void SetBaseColor(Color color);
    const TexturePtr& paintTexture();
    const TexturePtr& baseTexture();
    // The uv under a world point (the same look-up PaintAtWorldPoint makes), ignoring the distance.
    bool NearestUV(Vec3 worldPoint, Vec2& uv, float* distance = nullptr) const;
    // The uv a hit on this object lands on: its texture coordinate (mesh collider hits), else the
    // mesh point nearest to the hit point within maxWorldDistance(). False for hits on other objects.
    bool HitUV(const RaycastHit& hit, Vec2& uv) const;

    // The paint as a PNG file. Loading takes the picture's size as the canvas size (up to 4096 a side);
    // a missing or broken file leaves the paint alone and returns false (logged).
    bool SaveToPng(const std::string& path);
    bool LoadFromPng(const std::string& path);

    void Awake() override;
    void DumpState(nlohmann::json& out) const override;

private:
    bool EnsureCanvas();
    bool StampAt(Vec2 uv, const Brush& brush, bool erase);
    bool StampNear(Vec3 worldPoint, const Brush& brush, bool erase, bool limitDistance);
    void TakeBaseFromMaterial();
    void ShowOnRenderer();

    int width_ = kDefaultSize;
    int height_ = kDefaultSize;
    int materialIndex_ = 0;
    float maxWorldDistance_ = kDefaultMaxWorldDistance;
    TexturePtr base_;
    TexturePtr paint_;
};

}  // namespace vexa
