/*
 * Builds textured meshes out of simple shapes. Cone and Lathe generate shapes with uv in 0..1,
 * Pose places them, and SurfaceExtent measures a posed shape so that PackAtlas can give it a
 * rectangle of matching proportions; GridAtlas hands out equal cells instead. MeshBuilder::Add
 * bakes each posed shape into shared arrays, squeezing its uv into its rectangle, and Build copies
 * those arrays into one mesh. For the proportions to hold, SurfaceExtent has to be given the same
 * transform as Add.
 */
#include "tools/model_kit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pombo::modelkit {

using namespace vexa;

std::vector<UvRect> GridAtlas(int count, float padding) {
    std::vector<UvRect> rects;
    if (count <= 0) return rects;
    // Columns round up and the last row may stay partly empty: 5 cells give ceil(2.24) = 3 columns
    // and (5 + 2) / 3 = 2 rows, leaving one cell unused.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const int rows = (count + columns - 1) / columns;
    const float w = 1.f / columns, h = 1.f / rows;
    for (int i = 0; i < count; ++i) {
        const int c = i % columns, r = i / columns;
        // Row 0 is the top one, so v counts down from 1: with 2 rows, cell 0 spans v 0.5 to 1
        // before padding. Padding must stay below half a cell, or the edges swap sides.
        rects.push_back({c * w + padding, 1.f - (r + 1) * h + padding, (c + 1) * w - padding, 1.f - r * h - padding});
    }
    return rects;
}

// The product is translate * rotate * scale, so a point is scaled first, along the shape's own
// axes, and moved last.
Mat4 Pose(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    Mat4 m = glm::translate(Mat4(1.f), position);
    m = m * glm::mat4_cast(QuatFromEuler(eulerDegrees));
    return glm::scale(m, scale);
}

MeshPtr Cone(int segments) {
    segments = std::max(3, segments);
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    const float slope = 0.5f;  // radius over height
    // One column more than segments: the last repeats the first position with u = 1 instead of 0,
    // so the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * i / segments;
        const Vec3 rim(0.5f * std::cos(a), 0.f, 0.5f * std::sin(a));
        const Vec3 n = glm::normalize(Vec3(std::cos(a), slope, std::sin(a)));
        const float u = static_cast<float>(i) / segments;
        vertices.push_back(rim);  // side, bottom
        normals.push_back(n);
        uv.push_back({u, 0.f});
        vertices.push_back({0, 1, 0});  // side, tip (one per column so its normal follows the side)
        normals.push_back(n);
        uv.push_back({u, 1.f});
    }
    for (int i = 0; i < segments; ++i) {
        const int b0 = 2 * i, t0 = 2 * i + 1, b1 = 2 * i + 2;
        // One triangle per segment is enough, since all tip vertices coincide and a second one
        // would have no area.
        triangles.insert(triangles.end(), {b0, t0, b1});
    }
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back({0, 0, 0});
    normals.push_back({0, -1, 0});
    uv.push_back({0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * i / segments;
        vertices.push_back({0.5f * std::cos(a), 0.f, 0.5f * std::sin(a)});
        normals.push_back({0, -1, 0});
        uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) triangles.insert(triangles.end(), {centre, centre + 1 + i, centre + 1 + i + 1});
    auto mesh = Mesh::Make("Cone");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

MeshPtr Lathe(const std::vector<Vec2>& profile, int segments) {
    segments = std::max(3, segments);
    auto mesh = Mesh::Make("Lathe");
    if (profile.size() < 2) return mesh;
    const int rows = static_cast<int>(profile.size());
    std::vector<float> along(rows, 0.f);
    for (int j = 1; j < rows; ++j) along[j] = along[j - 1] + glm::length(profile[j] - profile[j - 1]);
    const float total = along.back() > 0.f ? along.back() : 1.f;
    // Each point's outward normal in the (radial, y) plane: the profile's direction there turned a quarter.
    std::vector<Vec2> normal2(rows);
    for (int j = 0; j < rows; ++j) {
        // Inner points take the direction between both neighbours, which smooths the corner; the
        // end points have one neighbour only. A profile going straight up, d = (0, 1), gives (1,
        // 0), away from the axis.
        const Vec2 d = profile[std::min(j + 1, rows - 1)] - profile[std::max(j - 1, 0)];
        normal2[j] = glm::length(d) > 0.f ? glm::normalize(Vec2(d.y, -d.x)) : Vec2(1, 0);
    }
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * i / segments;
        const float c = std::cos(a), s = std::sin(a);
        for (int j = 0; j < rows; ++j) {
            vertices.push_back({profile[j].x * c, profile[j].y, profile[j].x * s});
            normals.push_back(glm::normalize(Vec3(normal2[j].x * c, normal2[j].y, normal2[j].x * s)));
            uv.push_back({static_cast<float>(i) / segments, along[j] / total});
        }
    }
    std::vector<int> triangles;
    // Drops triangles without area, such as those where the profile touches the axis and a whole
    // ring shrinks to a point. It reads `vertices`, so it must run before they are moved into the
    // mesh.
    const auto keep = [&](int a, int b, int c) {
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(face, face) > 1e-14f) triangles.insert(triangles.end(), {a, b, c});
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j + 1 < rows; ++j) {
            // Vertices lie column by column, `rows` to a column, so adding `rows` steps one
            // segment round and adding 1 steps up the profile.
            const int a = i * rows + j, b = a + 1, c = a + rows + 1, d = a + rows;
            keep(a, b, c);
            keep(a, c, d);
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

Vec2 SurfaceExtent(const Mesh& shape, const Mat4& transform) {
    if (!shape.hasUv()) return Vec2(0.f);
    const auto tris = shape.allTriangles();
    double lu = 0, lv = 0, weight = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 p0 = Vec3(transform * Vec4(shape.vertices()[tris[t]], 1.f));
        const Vec3 p1 = Vec3(transform * Vec4(shape.vertices()[tris[t + 1]], 1.f));
        const Vec3 p2 = Vec3(transform * Vec4(shape.vertices()[tris[t + 2]], 1.f));
        const Vec2 t0 = shape.uv()[tris[t]], t1 = shape.uv()[tris[t + 1]], t2 = shape.uv()[tris[t + 2]];
        const Vec2 a = t1 - t0, b = t2 - t0;
        const float det = a.x * b.y - a.y * b.x;
        const float area = 0.5f * glm::length(glm::cross(p1 - p0, p2 - p0));
        // A triangle with no uv area would divide by zero below, and one with no surface area
        // carries no weight.
        if (std::abs(det) < 1e-12f || area <= 0.f) continue;
        // The surface's derivatives along u and v: [e1 e2] = [dP/du dP/dv] [a b].
        const Vec3 e1 = p1 - p0, e2 = p2 - p0;
        // For a 2 by 1 quad filling the uv square, a = (1, 0) and b = (0, 1) give det = 1, du of
        // length 2 and dv of length 1, hence an extent of (2, 1).
        const Vec3 du = (e1 * b.y - e2 * a.y) / det;
        const Vec3 dv = (e2 * a.x - e1 * b.x) / det;
        lu += area * glm::length(du);
        lv += area * glm::length(dv);
        weight += area;
    }
    // Nothing measurable gives zero, a size for which PackAtlas returns no rectangles at all.
    if (weight <= 0) return Vec2(0.f);
    return Vec2(static_cast<float>(lu / weight), static_cast<float>(lv / weight));
}

namespace {

// Shelves from the top, tallest cells first; false when the cells do not fit at this scale.
bool Shelve(const std::vector<Vec2>& sizes, const std::vector<int>& order, float scale, float padding,
            std::vector<UvRect>* out) {
    // x and y are the next cell's corner measured from the top left, and `shelf` is the height of
    // the tallest cell on the current shelf, which the next shelf must clear.
    float x = 0.f, y = 0.f, shelf = 0.f;
    for (int i : order) {
        const float w = sizes[i].x * scale + 2.f * padding, h = sizes[i].y * scale + 2.f * padding;
        if (w > 1.f) return false;
        if (x + w > 1.f) {
            y += shelf;
            x = 0.f;
            shelf = 0.f;
        }
        if (y + h > 1.f) return false;
        // Writes to the part's original index, not its sorted place, and turns y, which grows
        // downwards, into v, which grows upwards.
        if (out) (*out)[i] = {x + padding, 1.f - y - h + padding, x + w - padding, 1.f - y - padding};
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

}  // namespace

std::vector<UvRect> PackAtlas(const std::vector<Vec2>& sizes, float padding) {
    if (sizes.empty()) return {};
    float largest = 0.f;
    for (Vec2 s : sizes) {
        if (!(s.x > 0.f && s.y > 0.f)) return {};
        largest = std::max({largest, s.x, s.y});
    }
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[a].y > sizes[b].y; });
    // Above this upper bound the longest side plus its padding would exceed the square. The search
    // halves the range, keeping in `lo` the largest scale that has fitted: two 1 x 1 parts without
    // padding fit side by side at 0.5 but not at 0.6, so it settles on 0.5.
    float lo = 0.f, hi = (1.f - 2.f * padding) / largest;
    if (hi <= 0.f) return {};
    for (int step = 0; step < 40; ++step) {
        const float mid = 0.5f * (lo + hi);
        (Shelve(sizes, order, mid, padding, nullptr) ? lo : hi) = mid;
    }
    std::vector<UvRect> rects(sizes.size());
    // `lo` still at 0 means no scale fitted, for instance when padding alone fills the square.
    if (lo <= 0.f || !Shelve(sizes, order, lo, padding, &rects)) return {};
    return rects;
}

void MeshBuilder::Add(const Mesh& shape, const Mat4& transform, UvRect rect, Color tint, int subMesh) {
    const int base = static_cast<int>(vertices_.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale, so no axis of
    // the transform may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring pose (negative scale) turns faces inside out unless the winding turns with it.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
    for (int i = 0; i < shape.vertexCount(); ++i) {
        vertices_.push_back(Vec3(transform * Vec4(shape.vertices()[i], 1.f)));
        normals_.push_back(shape.hasNormals() ? glm::normalize(normalMatrix * shape.normals()[i]) : Vec3(0, 1, 0));
        const Vec2 t = shape.hasUv() ? shape.uv()[i] : Vec2(0.5f);
        uv_.push_back({rect.u0 + t.x * (rect.u1 - rect.u0), rect.v0 + t.y * (rect.v1 - rect.v0)});
        colors_.push_back(tint);
    }
    // Skipping an index leaves empty sub-meshes in between. The reference below is taken after the
    // resize because growing the vector can move its elements.
    if (subMesh >= static_cast<int>(subMeshes_.size())) subMeshes_.resize(subMesh + 1);
    auto& out = subMeshes_[subMesh];
    const auto triangles = shape.allTriangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        out.push_back(base + triangles[t]);
        out.push_back(base + triangles[mirrored ? t + 2 : t + 1]);
        out.push_back(base + triangles[mirrored ? t + 1 : t + 2]);
    }
}

MeshPtr MeshBuilder::Build(std::string name) const {
    auto mesh = Mesh::Make(std::move(name));
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetUv(uv_);
    mesh->SetColors(colors_);
    // At least one sub-mesh is declared, even when nothing was added.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(subMeshes_.size())));
    for (size_t s = 0; s < subMeshes_.size(); ++s) mesh->SetTriangles(subMeshes_[s], static_cast<int>(s));
    return mesh;
}

}  // namespace pombo::modelkit
