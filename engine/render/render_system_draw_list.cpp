/*
 * Turns world-space shapes into sorted painter triangles for one camera. Begin must come first,
 * since adding needs its view and Draw its lighting. The shapes all pass through AddPolygon, which
 * clips in camera space, projects, and appends three vertices and one small key per triangle. Draw
 * sorts only the keys; a key's sequence leads back to its vertices and its look slot to the
 * texture, effect and surface, so the vertices themselves never move.
 */
#include "engine/render/render_system_draw_list.h"

#include <algorithm>
#include <limits>

#include "engine/render/material.h"

namespace vexa {
namespace {

// How far past the edges of the view geometry is kept before the painter clips it: far enough that
// cut edges stay off screen, near enough that projected points stay small numbers.
constexpr float kGuardBand = 2.f;

Vec4 ToVec4(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }
Rgba8 ToRgba8(const Vec4& c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }

}  // namespace

// Starts from the first point rather than a default box, so the origin is not drawn in. The
// widening applies on all axes because a ribbon turns with the camera: a widest width of 0.4 adds
// 0.2 on every side.
Bounds StripBounds(std::span<const StripPoint> points, Vec3 fallback) {
    if (points.empty()) return Bounds(fallback, Vec3(0.f));
    Bounds b(points[0].position, Vec3(0.f));
    float widest = 0.f;
    for (const StripPoint& p : points) {
        b.Encapsulate(p.position);
        widest = std::max(widest, p.width);
    }
    b.extents += Vec3(widest * 0.5f);
    return b;
}

// The view is copied but the lighting only pointed to. Looks and slots must be reset together, as
// the slots index into looks_; the one default look put back is the slot 0 that SlotFor returns
// for plain triangles.
void DrawList::Begin(const CameraView& view, const Lighting& lighting) {
    view_ = view;
    lighting_ = &lighting;
    vertices_.clear();
    keys_.clear();
    looks_.assign(1, Look{});
    slots_.clear();
}

// Gives equal looks the same number, so that DrawKeys can compare integers to find batch borders.
// An empty texture counts as none. The map narrows the search to looks sharing an effect or
// texture, and the loop then compares all three parts, because one effect may come with several
// textures. The first look that isn't plain gets slot 1.
uint32_t DrawList::SlotFor(const TexturePtr& texture, const PaintEffectPtr& effect, const PaintSurface& surface) {
    const TexturePtr& drawn = texture && !texture->empty() ? texture : nullptr;
    if (!effect && !drawn && surface == PaintSurface{}) return 0;
    std::vector<uint32_t>& candidates = slots_[effect ? static_cast<const void*>(effect.get()) : drawn.get()];
    for (uint32_t slot : candidates)
        if (looks_[slot].surface == surface && looks_[slot].texture == drawn && looks_[slot].effect == effect) return slot;
    candidates.push_back(static_cast<uint32_t>(looks_.size()));
    looks_.push_back({drawn, effect, surface});
    return candidates.back();
}

void DrawList::AddTriangle(const std::array<WorldVertex, 3>& triangle, const TexturePtr& texture, DrawOrder order,
                           const PaintEffectPtr& effect, const PaintSurface& surface) {
    AddPolygon(triangle, texture, order, std::nullopt, effect, surface);
}

void DrawList::AddQuad(const std::array<WorldVertex, 4>& quad, const TexturePtr& texture, DrawOrder order,
                       const PaintSurface& surface) {
    AddPolygon(quad, texture, order, std::nullopt, nullptr, surface);
}

// With depth, sorting order and queue all equal, the see-through sort falls back to the sequence,
// which keeps the given order. Leftover vertices that make no full triangle are ignored: 7
// vertices give 2 triangles.
void DrawList::AddOrderedTriangles(std::span<const WorldVertex> triangles, const TexturePtr& texture, DrawOrder order,
                                   Vec3 anchor) {
    const float depth = view_.WorldToCamera(anchor).z;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) AddPolygon(triangles.subspan(i, 3), texture, order, depth);
}

void DrawList::AddPolygon(std::span<const WorldVertex> vertices, const TexturePtr& texture, DrawOrder order,
                          std::optional<float> fixedDepth, const PaintEffectPtr& effect, const PaintSurface& surface) {
    ClipVertex polygon[kMaxClipVertices];
    float depth = 0.f;
    // Clipping adds at most one vertex per plane.
    const int count = std::min(static_cast<int>(vertices.size()), kMaxClipVertices - 6);
    for (int i = 0; i < count; ++i) {
        polygon[i] = {view_.WorldToCamera(vertices[i].position), ToVec4(vertices[i].color), vertices[i].uv,
                      vertices[i].position, vertices[i].normal};
        depth += polygon[i].position.z;
    }
    // Taken before clipping, so cutting a shape at the view's edge doesn't change where it sorts.
    // Corners at z 4, 4, 6 and 6 sort at 5, and every triangle cut from the polygon shares that
    // value.
    depth = fixedDepth ? *fixedDepth : depth / static_cast<float>(count);
    const int clipped = ClipToView(polygon, count);
    if (clipped < 3) return;

    PaintVertex projected[kMaxClipVertices];
    for (int i = 0; i < clipped; ++i)
        projected[i] = {view_.CameraToPainter(polygon[i].position), ToRgba8(polygon[i].color), polygon[i].uv,
                        view_.orthographic() ? 1.f : polygon[i].position.z, DepthOf(polygon[i].position.z),
                        polygon[i].world, polygon[i].normal};
    const uint32_t slot = SlotFor(texture, effect, surface);
    // A fan from vertex 0, valid because clipping a convex polygon leaves it convex: five vertices
    // give (0,1,2), (0,2,3) and (0,3,4). The key takes its sequence before it is pushed, so it
    // equals the triangle's index; keys_ and vertices_ must grow together.
    for (int i = 1; i + 1 < clipped; ++i) {
        keys_.push_back({order.sortingOrder, depth, order.renderQueue, static_cast<uint32_t>(keys_.size()), slot});
        vertices_.insert(vertices_.end(), {projected[0], projected[i], projected[i + 1]});
    }
}

// Clips in place and returns the new vertex count; a result below 3 means nothing is left to draw.
// The array needs room for kMaxClipVertices, since the polygon can grow.
int DrawList::ClipToView(ClipVertex* polygon, int count) const {
    // Signed distances to the planes that bound what is kept; >= 0 is inside.
    const Vec2 spread = view_.HalfExtentAt(1.f) * kGuardBand;
    const bool ortho = view_.orthographic();
    const float nearZ = view_.nearClip(), farZ = view_.farClip();
    // In perspective the side planes widen with z: with a spread of 1, x is kept within -10..10 at
    // z = 10. Orthographic limits stay the same at every depth.
    const auto distance = [&](int plane, const Vec3& p) {
        const float sx = ortho ? spread.x : spread.x * p.z, sy = ortho ? spread.y : spread.y * p.z;
        switch (plane) {
            case 0: return p.z - nearZ;
            case 1: return farZ - p.z;
            case 2: return sx - p.x;
            case 3: return sx + p.x;
            case 4: return sy - p.y;
            default: return sy + p.y;
        }
    };
    // Most triangles lie wholly inside (kept as they are) or wholly past one plane (dropped).
    unsigned anyOutside = 0, allOutside = 0x3F;
    // One bit per plane. A bit left in allOutside means every vertex is past that same plane;
    // vertices past different planes may still span the view, so those polygons go on to be cut.
    for (int i = 0; i < count; ++i) {
        unsigned code = 0;
        for (int plane = 0; plane < 6; ++plane)
            if (distance(plane, polygon[i].position) < 0.f) code |= 1u << plane;
        anyOutside |= code;
        allOutside &= code;
    }
    if (allOutside) return 0;
    if (!anyOutside) return count;
    ClipVertex scratch[kMaxClipVertices];
    ClipVertex* in = polygon;
    ClipVertex* out = scratch;
    // Planes with no original vertex outside can be skipped, because cut points lie between
    // existing vertices and cannot fall outside them either.
    for (int plane = 0; plane < 6 && count >= 3; ++plane) {
        if (!(anyOutside & (1u << plane))) continue;
        int kept = 0;
        // Walks the edges in order, writing the start vertex if it is inside and then any crossing
        // point, so the corners stay in order around the polygon.
        for (int i = 0; i < count; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % count];
            const float da = distance(plane, a.position), db = distance(plane, b.position);
            if (da >= 0.f && kept < kMaxClipVertices) out[kept++] = a;
            if ((da >= 0.f) != (db >= 0.f) && kept < kMaxClipVertices) {
                // The signs differ here, so the divisor is never zero. Distances of 3 and -1 give
                // t = 0.75, three quarters of the way from a to b.
                const float t = da / (da - db);
                out[kept++] = {glm::mix(a.position, b.position, t), glm::mix(a.color, b.color, t), glm::mix(a.uv, b.uv, t),
                               glm::mix(a.world, b.world, t), glm::mix(a.normal, b.normal, t)};
            }
        }
        count = kept;
        std::swap(in, out);
    }
    // Each cut swaps the buffers, so after an odd number of them the result sits in scratch and
    // must be copied to the caller's array.
    if (in != polygon) std::copy(in, in + count, polygon);
    return count;
}

void DrawList::AddStrip(std::span<const StripPoint> points, bool loop, DrawOrder order) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    // Each point's left and right edge: across the line's direction, in the plane facing the camera.
    std::vector<std::pair<Vec3, Vec3>> edges(n);
    // The camera's right as a world direction, for a first point whose own side cannot be worked
    // out.
    Vec3 previousSide = view_.CameraToWorld(Vec3s::right) - view_.eye();
    for (int i = 0; i < n; ++i) {
        // An open line uses the end point itself where a neighbour is lacking; a loop wraps round.
        // With four points, point 0 looks at 0 and 1 when open, at 3 and 1 when looped.
        const Vec3 before = points[loop ? (i + n - 1) % n : std::max(i - 1, 0)].position;
        const Vec3 after = points[loop ? (i + 1) % n : std::min(i + 1, n - 1)].position;
        Vec3 side = glm::cross(after - before, view_.TowardCamera(points[i].position));
        const float length = glm::length(side);
        // The cross product vanishes when both neighbours coincide or the line runs straight at
        // the camera. Reusing the last side avoids a division by zero and keeps the ribbon from
        // twisting.
        side = length > 1e-9f ? side / length : previousSide;
        previousSide = side;
        const Vec3 half = side * (points[i].width * 0.5f);
        edges[i] = {points[i].position - half, points[i].position + half};
    }
    const int segments = loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % n;
        // A segment without length has no area to draw. The others share their edge points with
        // the next segment, so the ribbon has no gaps at bends, yet each sorts at its own centre.
        if (points[i].position == points[j].position) continue;
        AddQuad({WorldVertex{edges[i].first, points[i].color, {0.f, 0.f}}, WorldVertex{edges[j].first, points[j].color, {1.f, 0.f}},
                 WorldVertex{edges[j].second, points[j].color, {1.f, 1.f}}, WorldVertex{edges[i].second, points[i].color, {0.f, 1.f}}},
                nullptr, order);
    }
}

// With near 1 and far 100, z = 2 gives about 0.505 in perspective but 0.01 in orthographic. The
// clamp absorbs rounding at vertices cut on the near or far plane.
float DrawList::DepthOf(float z) const {
    const float near = view_.nearClip(), far = view_.farClip();
    // What a projection leaves in z: linear in screen space, so the driver interpolates it right.
    const float depth = view_.orthographic() ? (z - near) / (far - near) : far * (z - near) / (z * (far - near));
    return std::clamp(depth, 0.f, 1.f);
}

void DrawList::Draw(Painter& painter) {
    painter.SetLights(lighting_->ForPainter(view_.eye()));
    // The sequence is unique, so no two keys tie and the unstable sort below still gives the same
    // order each time.
    const auto backToFront = [](const SortKey& a, const SortKey& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
        return a.sequence < b.sequence;
    };
    // Opaque geometry front to back, writing depth (what is hidden costs little), then everything
    // see-through back to front over it, tested against that depth.
    const auto transparent = std::stable_partition(keys_.begin(), keys_.end(), [](const SortKey& key) {
        return key.renderQueue < Material::kQueueTransparent;
    });
    // Opaque triangles of one look go together (a draw call each), the looks in the order of their
    // nearest triangle: sorting every triangle by depth alone would break the batch wherever two
    // looks interleave, and the depth buffer already hides what is behind.
    std::vector<float>& nearest = nearestOfLook_;
    nearest.assign(looks_.size(), std::numeric_limits<float>::max());
    for (auto key = keys_.begin(); key != transparent; ++key) nearest[key->lookSlot] = std::min(nearest[key->lookSlot], key->depth);
    // If look 1 is nearest at 3 and look 2 at 5, all of look 1 in that sorting order goes first,
    // even its triangle at 9. Equal distances fall back to the slot number, or the two looks would
    // mix and split their batches.
    std::sort(keys_.begin(), transparent, [&nearest](const SortKey& a, const SortKey& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.lookSlot != b.lookSlot) {
            const float na = nearest[a.lookSlot], nb = nearest[b.lookSlot];
            return na != nb ? na < nb : a.lookSlot < b.lookSlot;
        }
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.sequence < b.sequence;
    });
    std::sort(transparent, keys_.end(), backToFront);
    // Without this, triangles would be tested against depth left by whatever was drawn before.
    painter.ClearDepth();
    painter.SetDepthMode(DepthMode::TestAndWrite);
    DrawKeys(painter, std::span<const SortKey>(keys_.data(), static_cast<size_t>(transparent - keys_.begin())));
    // See-through triangles are hidden by nearer opaque ones but leave no depth, so they cannot
    // hide each other.
    painter.SetDepthMode(DepthMode::Test);
    DrawKeys(painter, std::span<const SortKey>(keys_).subspan(static_cast<size_t>(transparent - keys_.begin())));
    // Leaves the painter without depth testing for what is drawn next.
    painter.SetDepthMode(DepthMode::Off);
}

// Joins only neighbouring keys of one look, so the sorted order holds. A change of slot flushes
// first, because flush reads the old batchSlot; the last batch has no change after it and needs
// the final flush.
void DrawList::DrawKeys(Painter& painter, std::span<const SortKey> keys) {
    batch_.clear();
    uint32_t batchSlot = 0;
    const auto flush = [&] {
        if (!batch_.empty()) painter.DrawTriangles(batch_, looks_[batchSlot].texture, looks_[batchSlot].effect, looks_[batchSlot].surface);
        batch_.clear();
    };
    for (const SortKey& key : keys) {
        if (key.lookSlot != batchSlot) {
            flush();
            batchSlot = key.lookSlot;
        }
        const PaintVertex* tri = &vertices_[static_cast<size_t>(key.sequence) * 3];
        batch_.insert(batch_.end(), tri, tri + 3);
    }
    flush();
}

}  // namespace vexa
