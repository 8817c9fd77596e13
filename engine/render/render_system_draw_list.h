#pragma once
// One camera's frame: renderers hand in world-space triangles, quads and strips; they are clipped to
// the camera's depth range and a band around its view, projected to painter pixels, sorted and drawn
// in batches of the same texture. Opaque geometry (render queue below transparent) goes first with
// depth writes, one batch per look, the looks by their nearest triangle and each front to back; then
// the rest back to front over it, tested against that depth. Back to front means sorting order first,
// then depth, then render queue, then the order they came in.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/camera_view.h"
#include "engine/render/light.h"
#include "engine/render/mesh_bounds.h"
#include "engine/render/painter.h"

namespace vexa {

struct WorldVertex {
    Vec3 position{0, 0, 0};
    Color color = Color::White();
    Vec2 uv{0, 0};
    Vec3 normal{0, 0, 0};  // lit surfaces only
};

// A point of a line or trail: where, how wide (world units) and in what colour.
struct StripPoint {
    Vec3 position{0, 0, 0};
    float width = 0.1f;
    Color color = Color::White();
};

// The box around strip points, widened by half the widest width; an empty box at `fallback` for none.
Bounds StripBounds(std::span<const StripPoint> points, Vec3 fallback);

struct DrawOrder {
    int sortingOrder = 0;
    int renderQueue = 2000;
};

class DrawList {
public:
    // Starts a new frame for a camera; the lighting must outlive the frame.
    void Begin(const CameraView& view, const Lighting& lighting);
    const CameraView& view() const { return view_; }
    const Lighting& lighting() const { return *lighting_; }

    // With an effect, the triangle is drawn through it (`texture` is then its main texture).
    // A lit surface is shaded per pixel by the painter from the frame's lights.
    void AddTriangle(const std::array<WorldVertex, 3>& triangle, const TexturePtr& texture, DrawOrder order,
                     const PaintEffectPtr& effect = nullptr, const PaintSurface& surface = {});
    // A flat convex quad, corners in order around it, kept together at the depth of its centre.
    void AddQuad(const std::array<WorldVertex, 4>& quad, const TexturePtr& texture, DrawOrder order,
                 const PaintSurface& surface = {});
    // Triangles (three vertices each) that keep the order given, all sorted at the depth of `anchor`
    // (a flat canvas whose elements are already back to front).
    void AddOrderedTriangles(std::span<const WorldVertex> triangles, const TexturePtr& texture, DrawOrder order, Vec3 anchor);
    // A ribbon through the points that turns its face to the camera.
    void AddStrip(std::span<const StripPoint> points, bool loop, DrawOrder order);

    // Sorts and draws everything added since Begin.
    void Draw(Painter& painter);

    // Triangles that survived clipping (what Draw draws).
    size_t triangleCount() const { return keys_.size(); }

private:
    struct ClipVertex {
        Vec3 position;  // camera space
        Vec4 color;
        Vec2 uv;
        Vec3 world;
        Vec3 normal;
    };
    struct SortKey {
        int sortingOrder;
        float depth;
        int renderQueue;
        uint32_t sequence;  // also the triangle's index
        uint32_t lookSlot;
    };
    struct Look {
        TexturePtr texture;
        PaintEffectPtr effect;
        PaintSurface surface;
    };
    static constexpr int kMaxClipVertices = 16;

    // `depth`: where the polygon sorts; none: the depth of its centre.
    void AddPolygon(std::span<const WorldVertex> vertices, const TexturePtr& texture, DrawOrder order,
                    std::optional<float> depth = std::nullopt, const PaintEffectPtr& effect = nullptr,
                    const PaintSurface& surface = {});
    int ClipToView(ClipVertex* polygon, int count) const;
    // Camera-space z to the painter's 0 (near) .. 1 (far) depth.
    float DepthOf(float z) const;
    void DrawKeys(Painter& painter, std::span<const SortKey> keys);
    uint32_t SlotFor(const TexturePtr& texture, const PaintEffectPtr& effect, const PaintSurface& surface);

    CameraView view_;
    const Lighting* lighting_ = nullptr;
    std::vector<PaintVertex> vertices_;  // three per triangle
    std::vector<SortKey> keys_;
    std::vector<Look> looks_;  // slot 0: no texture, no effect
    // By the effect, else the texture: the slots that draw with it (one per surface).
    std::unordered_map<const void*, std::vector<uint32_t>> slots_;
    std::vector<PaintVertex> batch_;
    std::vector<float> nearestOfLook_;  // per look slot, while sorting
};

}  // namespace vexa
