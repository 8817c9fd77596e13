/*
 * Builds the mesh of a sprite element and tests points against the sprite's alpha. The drawing
 * rectangle and the sprite's part of the texture are worked out first; PopulateMesh then emits a
 * nine-part grid, a single quad or a partial fill. The hit test uses the same rectangle and
 * texture area to find which texel lies under a point. Fill shapes are made in a unit square and
 * placed in the rectangle when they are added.
 */
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_json.h"

namespace vexa {

namespace {
const char* ImageTypeName(Image::Type t) {
    switch (t) {
        case Image::Type::Simple: return "Simple";
        case Image::Type::Sliced: return "Sliced";
        case Image::Type::Tiled: return "Tiled";
        case Image::Type::Filled: return "Filled";
    }
    return "?";
}
const char* FillMethodName(Image::FillMethod m) {
    switch (m) {
        case Image::FillMethod::Horizontal: return "Horizontal";
        case Image::FillMethod::Vertical: return "Vertical";
        case Image::FillMethod::Radial90: return "Radial90";
        case Image::FillMethod::Radial180: return "Radial180";
        case Image::FillMethod::Radial360: return "Radial360";
    }
    return "?";
}

std::vector<Vec2> UnitBox(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; }

// The sweep of a radial fill: its centre in the unit square, where it starts and how far it turns.
struct RadialSweep {
    Vec2 center;
    float start;  // degrees, counter-clockwise from +x
    float extent;  // degrees for a full fill
};

RadialSweep SweepFor(Image::FillMethod method, int origin, bool clockwise) {
    // Keeps the index inside the four-entry tables: 5 becomes 1 and -1 becomes 3.
    origin &= 3;
    switch (method) {
        case Image::FillMethod::Radial90: {
            // Centred on a corner, the fill turns across the square between that corner's two edges.
            static constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kInward[] = {45.f, -45.f, -135.f, 135.f};
            // The inward diagonal plus or minus 45 degrees gives the starting edge. For corner 0,
            // clockwise starts at 90 and turns down to 0, while counter-clockwise starts at 0 and
            // turns up to 90.
            return {kCorners[origin], kInward[origin] + (clockwise ? 45.f : -45.f), 90.f};
        }
        case Image::FillMethod::Radial180: {
            // Centred on an edge's middle, turning from one end of that edge to the other.
            static constexpr Vec2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[] = {90.f, 0.f, -90.f, 180.f};
            // For the bottom edge, clockwise starts at 90 + 90 = 180 and turns over the top to 0,
            // so it fills from left to right.
            return {kEdges[origin], kInward[origin] + (clockwise ? 90.f : -90.f), 180.f};
        }
        default: {
            static constexpr float kStart[] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
            return {{0.5f, 0.5f}, kStart[origin], 360.f};
        }
    }
}
}  // namespace

Rect Image::SpriteUv() const {
    // Also keeps a texture without size out of the divisions below.
    if (!sprite || !sprite->texture || sprite->texture->empty()) return {0, 0, 1, 1};
    const float w = static_cast<float>(sprite->texture->width());
    const float h = static_cast<float>(sprite->texture->height());
    // A sprite 64 pixels wide at x 128 in a 256 pixel texture gets x 0.5 and width 0.25.
    return {sprite->x / w, sprite->y / h, sprite->width / w, sprite->height / h};
}

Rect Image::drawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = sprite->width / sprite->height;
    const float rectRatio = r.width / r.height;
    Vec2 pivot = rt->pivot();
    // The side with room to spare shrinks and the pivot shares out the gap. A 200 by 100 sprite in
    // a 100 by 100 rectangle becomes 50 high, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

std::vector<Vec2> Image::FilledUnitPolygon() const {
    const float f = fillAmount_;
    if (f <= 0.f) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Straight fills have two origins, so the lowest bit decides. A fill of 0.25 from the
            // right covers x from 0.75 to 1.
            return (fillOrigin & 1) == Right ? UnitBox(1.f - f, 0, 1, 1) : UnitBox(0, 0, f, 1);
        case FillMethod::Vertical:
            return (fillOrigin & 1) == Top ? UnitBox(0, 1.f - f, 1, 1) : UnitBox(0, 0, 1, f);
        default: {
            RadialSweep s = SweepFor(fillMethod, fillOrigin, fillClockwise);
            // The sign carries the direction, negative being clockwise. A clockwise Radial360 fill
            // of 0.25 sweeps 360 * 0.25 * -1 = -90 degrees from its start.
            return UnitSquareSector(s.center, s.start, s.extent * f * (fillClockwise ? -1.f : 1.f));
        }
    }
}

TexturePtr Image::PopulateMesh(UiMesh& mesh, const UiMeshContext&) const {
    Rect r = drawingRect();
    // An empty rectangle adds no triangles and returns no texture.
    if (r.width <= 0 || r.height <= 0) return nullptr;
    TexturePtr texture = sprite ? sprite->texture : nullptr;
    Rect uv = SpriteUv();
    // A sliced image without borders has nothing to keep unstretched, so it goes on to the single
    // quad.
    if (type == Type::Sliced && sprite && sprite->border != Vec4(0.f)) {
        AddSlices(mesh, r, uv);
        return texture;
    }
    if (type != Type::Filled || fillAmount_ >= 1.f) {
        mesh.AddQuad(r, uv, color);
        return texture;
    }
    mesh.AddUnitFan(FilledUnitPolygon(), r, uv, color);
    return texture;
}

void Image::AddSlices(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    // Border components are used as left, bottom, right, top. Negative values count as zero so the
    // grid lines stay in order.
    const Vec4 b = glm::max(sprite->border, Vec4(0.f));
    // Borders measured in sprite pixels, on screen at the canvas's 100 pixels a unit.
    const float toScreen = 100.f / std::max(sprite->pixelsPerUnit, 1e-3f);
    Vec4 edge = b * toScreen;
    // A rectangle narrower than both borders shrinks them alike rather than overlapping them.
    const float fitX = edge.x + edge.z > r.width ? r.width / (edge.x + edge.z) : 1.f;
    const float fitY = edge.y + edge.w > r.height ? r.height / (edge.y + edge.w) : 1.f;
    // Left and right share one factor, bottom and top the other. Side borders of 30 and 30 in a
    // width of 40 are scaled by 40/60 to about 20 each, leaving the middle column no width.
    edge *= Vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {r.x, r.x + edge.x, r.xMax() - edge.z, r.xMax()};
    const float ys[4] = {r.y, r.y + edge.y, r.yMax() - edge.w, r.yMax()};
    const float w = std::max(sprite->width, 1e-3f), h = std::max(sprite->height, 1e-3f);
    // Texture lines use the borders before fitting, so a shrunken border shows its whole part of
    // the sprite at a smaller size instead of a cropped one.
    const float us[4] = {uv.x, uv.x + uv.width * b.x / w, uv.xMax() - uv.width * b.z / w, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * b.y / h, uv.yMax() - uv.height * b.w / h, uv.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips cells without area, such as the side columns of a sprite with no left or right
            // border.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            mesh.AddQuad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                         {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color);
        }
}

bool Image::IsRaycastLocationValid(Vec2 screenPoint) const {
    // The threshold settles the simple cases first: zero or less accepts any point, and above 1
    // accepts none, as no alpha can reach it. Without a texture there is no alpha to read, so the
    // point passes.
    if (alphaHitTestMinimumThreshold <= 0.f) return true;
    if (alphaHitTestMinimumThreshold > 1.f) return false;
    if (!sprite || !sprite->texture) return true;
    RectTransform* rt = rectTransform();
    Vec2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, nullptr, local)) return false;
    Rect r = drawingRect();
    // The next step divides by this size.
    if (r.width <= 0 || r.height <= 0) return false;
    Vec2 n = (local - r.min()) / r.size();
    Rect uv = SpriteUv();
    // Maps the position in the rectangle to the sprite's texture area. A point a quarter of the
    // way across a sprite with uv x 0.5 and width 0.25 reads at 0.5625.
    Vec2 at = uv.min() + n * uv.size();
    // Outside the drawn sprite (the margins preserveAspect leaves) reads as transparent.
    if (n.x < 0.f || n.x > 1.f || n.y < 0.f || n.y > 1.f) return false;
    return sprite->texture->AlphaAt(at.x, at.y) >= alphaHitTestMinimumThreshold;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite || sprite->pixelsPerUnit <= 0) return;
    // Converts sprite pixels to canvas units: a 200 pixel sprite at 50 pixels per unit becomes 400
    // wide.
    const float scale = 100.f / sprite->pixelsPerUnit;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vec2(sprite->width, sprite->height) * scale);
}

void Image::DumpState(nlohmann::json& out) const {
    Graphic::DumpState(out);
    out["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    out["type"] = ImageTypeName(type);
    // The fill settings have no effect on the other types, so they are written for Filled alone.
    if (type == Type::Filled) {
        out["fillMethod"] = FillMethodName(fillMethod);
        out["fillOrigin"] = fillOrigin;
        out["fillClockwise"] = fillClockwise;
        out["fillAmount"] = fillAmount_;
    }
    if (preserveAspect) out["preserveAspect"] = true;
    if (alphaHitTestMinimumThreshold > 0.f) out["alphaHitTestMinimumThreshold"] = alphaHitTestMinimumThreshold;
}

}  // namespace vexa
