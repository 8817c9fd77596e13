#include "tools/model_kit.h"

#include <cmath>

namespace pombo::modelkit {

using namespace vexa;

std::vector<UvRect> GridAtlas(int count, float padding) {
    std::vector<UvRect> rects;
    if (count <= 0) return rects;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const int rows = (count + columns - 1) / columns;
    const float w = 1.f / columns, h = 1.f / rows;
    for (int i = 0; i < count; ++i) {
        const int c = i % columns, r = i / columns;
        rects.push_back({c * w + padding, 1.f - (r + 1) * h + padding, (c + 1) * w - padding, 1.f - r * h - padding});
    }
    return rects;
}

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

void MeshBuilder::Add(const Mesh& shape, const Mat4& transform, UvRect rect, Color tint, int subMesh) {
    const int base = static_cast<int>(vertices_.size());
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
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(subMeshes_.size())));
    for (size_t s = 0; s < subMeshes_.size(); ++s) mesh->SetTriangles(subMeshes_[s], static_cast<int>(s));
    return mesh;
}

}  // namespace pombo::modelkit
