#include "chemistry/volcano/volcan_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pombo {

namespace {

// From the base up the outside, over the rim and down into the crater.
constexpr std::array<VolcanProfilePoint, 10> kProfile{{
    {1.00f, 0.00f, 0.00f},
    {0.90f, 0.16f, 0.16f},
    {0.76f, 0.36f, 0.36f},
    {0.60f, 0.58f, 0.58f},
    {0.45f, 0.80f, 0.80f},
    {0.34f, 0.96f, 0.96f},
    {0.31f, 1.00f, 1.00f},
    {0.26f, 0.97f, 1.00f},
    {0.14f, 0.86f, 1.00f},
    {0.00f, 0.84f, 1.00f},
}};
constexpr size_t kRimIndex = 6;  // rows after this one face into the crater

}  // namespace

vexa::MeshPtr MakeVolcanMesh(int segments) {
    segments = std::clamp(segments, 8, 256);
    const int columns = segments + 1;  // the seam has its own column so u runs 0 to 1
    std::vector<vexa::Vec3> vertices;
    std::vector<vexa::Vec2> uv;
    for (const VolcanProfilePoint& p : kProfile)
        for (int s = 0; s < columns; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.f * 3.14159265f;
            vertices.emplace_back(p.radius * std::cos(angle), p.height, p.radius * std::sin(angle));
            uv.emplace_back(u, p.v);
        }
    std::vector<int> triangles;
    auto vertex = [columns](size_t row, int s) { return static_cast<int>(row) * columns + s; };
    for (size_t row = 0; row + 1 < kProfile.size(); ++row) {
        const bool crater = row >= kRimIndex;
        for (int s = 0; s < segments; ++s) {
            const int quad[4] = {vertex(row, s), vertex(row, s + 1), vertex(row + 1, s + 1), vertex(row + 1, s)};
            // The way the face must look: out of the cone, or up and in inside the crater.
            const vexa::Vec3 mid = (vertices[static_cast<size_t>(quad[0])] + vertices[static_cast<size_t>(quad[2])]) * 0.5f;
            const vexa::Vec3 radial = glm::length(vexa::Vec2(mid.x, mid.z)) > 1e-5f ? glm::normalize(vexa::Vec3(mid.x, 0, mid.z))
                                                                                     : vexa::Vec3(0.f);
            const vexa::Vec3 facing = crater ? vexa::Vec3(0, 1, 0) - radial * 0.5f : radial + vexa::Vec3(0, 0.3f, 0);
            for (const auto& tri : {std::array<int, 3>{quad[0], quad[1], quad[2]}, std::array<int, 3>{quad[0], quad[2], quad[3]}}) {
                const vexa::Vec3 a = vertices[static_cast<size_t>(tri[0])];
                const vexa::Vec3 b = vertices[static_cast<size_t>(tri[1])];
                const vexa::Vec3 c = vertices[static_cast<size_t>(tri[2])];
                const vexa::Vec3 normal = glm::cross(b - a, c - a);
                if (glm::dot(normal, normal) < 1e-12f) continue;  // the crater's centre row collapses to a point
                const bool outward = glm::dot(normal, facing) > 0.f;
                triangles.insert(triangles.end(), {tri[0], outward ? tri[1] : tri[2], outward ? tri[2] : tri[1]});
            }
        }
    }
    auto mesh = vexa::Mesh::Make("Volcan");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace pombo
