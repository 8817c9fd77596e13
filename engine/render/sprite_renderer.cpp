/*
 * Turns a sprite into one textured quad. WorldCorners lays the picture out around its pivot in
 * local space and takes it through the object's transform; bounds encloses those corners, and
 * Submit pairs them with texture coordinates, so the corner order must stay the same in both.
 */
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/render_system_draw_list.h"

namespace vexa {
std::array<Vec3, 4> SpriteRenderer::WorldCorners() const {
    const Vec2 size = sprite ? sprite->worldSize() : Vec2(0.f);
    const Vec2 pivot = sprite ? sprite->pivot : Vec2(0.5f);
    // A flip mirrors the picture around the pivot.
    const float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    // For width 2 and pivot 0.25 the edges are -0.5 and 1.5; flipped they become 0.5 and -1.5, so
    // the picture's left edge lies on the right.
    const float pictureLeft = -pivot.x * size.x * sx, pictureRight = (1.f - pivot.x) * size.x * sx;
    const float pictureBottom = -pivot.y * size.y * sy, pictureTop = (1.f - pivot.y) * size.y * sy;
    const Mat4 m = transform().localToWorldMatrix();
    const auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); };
    return {at(pictureLeft, pictureBottom), at(pictureRight, pictureBottom), at(pictureRight, pictureTop),
            at(pictureLeft, pictureTop)};
}

Bounds SpriteRenderer::bounds() const {
    const auto corners = WorldCorners();
    // Starts as a point at the first corner, so the box does not take in the world origin.
    Bounds b(corners[0], Vec3(0.f));
    for (const Vec3& c : corners) b.Encapsulate(c);
    return b;
}

void SpriteRenderer::Submit(DrawList& list) const {
    if (!sprite || sprite->width <= 0.f || sprite->height <= 0.f || color.a <= 0.f) return;
    const TexturePtr& texture = sprite->texture;
    // These defaults stand when the texture is null or empty, where dividing by its size would be
    // impossible.
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    if (texture && !texture->empty()) {
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        u0 = sprite->x / w;
        v0 = sprite->y / h;
        u1 = (sprite->x + sprite->width) / w;
        v1 = (sprite->y + sprite->height) / h;
    }
    const auto c = WorldCorners();
    list.AddQuad({WorldVertex{c[0], color, {u0, v0}}, WorldVertex{c[1], color, {u1, v0}}, WorldVertex{c[2], color, {u1, v1}},
                  WorldVertex{c[3], color, {u0, v1}}},
                 texture, {sortingOrder(), Material::kQueueTransparent});
}

void SpriteRenderer::DumpState(nlohmann::json& out) const {
    out["sprite"] = sprite ? sprite->name : "";
    out["color"] = ToHex({color.R8(), color.G8(), color.B8(), color.A8()});
    DumpSortingOrder(out);
    out["flipX"] = flipX;
    out["flipY"] = flipY;
}

}  // namespace vexa
