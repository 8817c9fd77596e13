#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace vexa {
namespace {

constexpr int kMaxSegments = 256;

// A point of a profile turned around the y axis: its distance from the axis, its height and its
// outward normal in the (radial, y) plane.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
};

class MeshBuilder {
public:
    int Add(Vec3 position, Vec3 normal, Vec2 uv) {
        positions_.push_back(position);
        normals_.push_back(normal);
        uv_.push_back(glm::clamp(uv, Vec2(0.f), Vec2(1.f)));
        return static_cast<int>(positions_.size()) - 1;
    }

    // Triangles of zero area (at poles and between twin rows of hard edges) are left out.
    void Triangle(int a, int b, int c) {
        const Vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        if (glm::dot(face, face) < 1e-14f) return;
        triangles_.insert(triangles_.end(), {a, b, c});
    }

    // Four grid corners: (i, j), (i, j+1), (i+1, j+1), (i+1, j). With u growing to the viewer's right
    // and v growing up, these two triangles wind clockwise as seen from the front.
    void GridCell(int i00, int i01, int i11, int i10) {
        Triangle(i00, i01, i11);
        Triangle(i00, i11, i10);
    }

    // A flat rectangle from `origin` along `u` and `v`; it faces -cross(u, v).
    void Patch(Vec3 origin, Vec3 u, Vec3 v, int segU, int segV) {
        const Vec3 normal = -glm::normalize(glm::cross(u, v));
        const int first = static_cast<int>(positions_.size());
        for (int i = 0; i <= segU; ++i)
            for (int j = 0; j <= segV; ++j) {
                const float s = static_cast<float>(i) / segU, t = static_cast<float>(j) / segV;
                Add(origin + u * s + v * t, normal, Vec2(s, t));
            }
        const auto at = [&](int i, int j) { return first + i * (segV + 1) + j; };
        for (int i = 0; i < segU; ++i)
            for (int j = 0; j < segV; ++j) GridCell(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }

    // The profile (listed from the bottom up, around the outside) turned once around the y axis.
    // u goes around with the angle, v along the profile; the seam has its own column of vertices.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        std::vector<float> along(profile.size(), 0.f);
        for (size_t j = 1; j < profile.size(); ++j)
            along[j] = along[j - 1] + glm::length(Vec2(profile[j].radius - profile[j - 1].radius, profile[j].y - profile[j - 1].y));
        const float total = along.back() > 0.f ? along.back() : 1.f;
        const int rows = static_cast<int>(profile.size());
        const int first = static_cast<int>(positions_.size());
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.f * kPi * i / segments;
            const float c = std::cos(angle), s = std::sin(angle);
            for (int j = 0; j < rows; ++j) {
                const ProfilePoint& p = profile[j];
                Add(Vec3(p.radius * c, p.y, p.radius * s), glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                    Vec2(static_cast<float>(i) / segments, along[j] / total));
            }
        }
        const auto at = [&](int i, int j) { return first + i * rows + j; };
        for (int i = 0; i < segments; ++i)
            for (int j = 0; j + 1 < rows; ++j) GridCell(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }

    // A disc of radius 0.5 in the plane of `u` (the viewer's right) and `v` (up); it faces -cross(u, v).
    void Fan(Vec3 u, Vec3 v, int segments) {
        const Vec3 normal = -glm::normalize(glm::cross(u, v));
        const int centre = Add(Vec3(0.f), normal, Vec2(0.5f));
        const int first = static_cast<int>(positions_.size());
        for (int k = 0; k <= segments; ++k) {
            const float angle = 2.f * kPi * k / segments;
            const float c = std::cos(angle), s = std::sin(angle);
            Add((u * c + v * s) * 0.5f, normal, Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
        }
        // Counter-clockwise around the centre as seen from the front, so each triangle goes the other way.
        for (int k = 0; k < segments; ++k) Triangle(centre, first + k + 1, first + k);
    }

    MeshPtr Build(std::string name) {
        auto mesh = Mesh::Make(std::move(name));
        mesh->SetVertices(std::move(positions_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetUv(std::move(uv_));
        mesh->SetTriangles(std::move(triangles_));
        return mesh;
    }

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<int> triangles_;
};

int ClampSegments(int n, int minimum) { return std::clamp(n, minimum, kMaxSegments); }

// Half a circle of radius 0.5 around height `centreY`, from angle `from` to `to` (0 = straight down).
void AddArc(std::vector<ProfilePoint>& profile, float centreY, float from, float to, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float theta = from + (to - from) * k / steps;
        const float s = std::sin(theta), c = std::cos(theta);
        profile.push_back({0.5f * s, centreY - 0.5f * c, Vec2(s, -c)});
    }
}

}  // namespace

namespace Primitives {

MeshPtr Quad() {
    MeshBuilder b;
    b.Patch(Vec3(-0.5f, -0.5f, 0.f), Vec3s::right, Vec3s::up, 1, 1);
    return b.Build("Quad");
}

MeshPtr Plane(int subdivisions) {
    const int n = ClampSegments(subdivisions, 1);
    MeshBuilder b;
    b.Patch(Vec3(-5.f, 0.f, -5.f), Vec3(10.f, 0.f, 0.f), Vec3(0.f, 0.f, 10.f), n, n);
    return b.Build("Plane");
}

MeshPtr Cube() {
    MeshBuilder b;
    // Each face seen from outside: u to the right, v up.
    b.Patch(Vec3(-0.5f, -0.5f, -0.5f), Vec3s::right, Vec3s::up, 1, 1);       // front, -z
    b.Patch(Vec3(0.5f, -0.5f, 0.5f), Vec3s::left, Vec3s::up, 1, 1);          // back, +z
    b.Patch(Vec3(0.5f, -0.5f, -0.5f), Vec3s::forward, Vec3s::up, 1, 1);      // right, +x
    b.Patch(Vec3(-0.5f, -0.5f, 0.5f), Vec3s::back, Vec3s::up, 1, 1);         // left, -x
    b.Patch(Vec3(-0.5f, 0.5f, -0.5f), Vec3s::right, Vec3s::forward, 1, 1);   // top, +y
    b.Patch(Vec3(-0.5f, -0.5f, 0.5f), Vec3s::right, Vec3s::back, 1, 1);      // bottom, -y
    return b.Build("Cube");
}

MeshPtr Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.f, 0.f, kPi, ClampSegments(rings, 2));
    MeshBuilder b;
    b.Lathe(profile, ClampSegments(segments, 3));
    return b.Build("Sphere");
}

MeshPtr Cylinder(int segments) {
    // Twin points at the rims give the caps and the side their own normals (hard edges).
    const std::vector<ProfilePoint> profile = {
        {0.f, -1.f, {0.f, -1.f}}, {0.5f, -1.f, {0.f, -1.f}}, {0.5f, -1.f, {1.f, 0.f}},
        {0.5f, 1.f, {1.f, 0.f}},  {0.5f, 1.f, {0.f, 1.f}},   {0.f, 1.f, {0.f, 1.f}}};
    MeshBuilder b;
    b.Lathe(profile, ClampSegments(segments, 3));
    return b.Build("Cylinder");
}

MeshPtr Capsule(int segments, int capRings) {
    const int steps = ClampSegments(capRings, 1);
    std::vector<ProfilePoint> profile;
    AddArc(profile, -0.5f, 0.f, kPi / 2.f, steps);
    AddArc(profile, 0.5f, kPi / 2.f, kPi, steps);
    MeshBuilder b;
    b.Lathe(profile, ClampSegments(segments, 3));
    return b.Build("Capsule");
}

MeshPtr Disc(int segments) {
    MeshBuilder b;
    b.Fan(Vec3s::right, Vec3s::up, ClampSegments(segments, 3));
    return b.Build("Disc");
}

}  // namespace Primitives

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Quad: return "Quad";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Disc: return "Disc";
    }
    return "Mesh";
}

MeshPtr CreatePrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Quad: return Primitives::Quad();
        case PrimitiveType::Plane: return Primitives::Plane();
        case PrimitiveType::Cube: return Primitives::Cube();
        case PrimitiveType::Sphere: return Primitives::Sphere();
        case PrimitiveType::Cylinder: return Primitives::Cylinder();
        case PrimitiveType::Capsule: return Primitives::Capsule();
        case PrimitiveType::Disc: return Primitives::Disc();
    }
    return Mesh::Make();
}

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    GameObject& go = GameObject::Create(name.empty() ? PrimitiveName(type) : std::move(name), parent);
    go.AddComponent<MeshFilter>().SetMesh(CreatePrimitiveMesh(type));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Default());
    return go;
}

}  // namespace vexa
