/*
 * Turns a list of splats into one mesh of quads. Awake creates the mesh and one material per
 * picture; each SetParticles call then sizes the buffers if the slot count changed and rewrites
 * positions, normals and colours. Texture coordinates and triangles depend only on the slot
 * number, so they are built just on a resize.
 */
#include "reziziv/paint/splat_batch.h"

#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace pombo {

using namespace vexa;

void SplatBatch::Awake() {
    mesh_ = Mesh::Make("Splats");
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
    filter->SetMesh(mesh_);
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
    std::vector<MaterialPtr> materials;
    // At least one material is made, even without pictures, to match the sub-mesh count in
    // EnsureBuffers.
    const size_t count = std::max<size_t>(1, pictures.size());
    for (size_t i = 0; i < count; ++i) {
        auto m = Material::Make(Material::kDefaultShader, "Splat" + std::to_string(i));
        if (i < pictures.size()) m->SetMainTexture(pictures[i]);
        m->SetRenderQueue(Material::kQueueTransparent);
        m->SetDoubleSided(true);
        materials.push_back(m);
    }
    renderer->SetSharedMaterials(std::move(materials));
}

void SplatBatch::EnsureBuffers(size_t slots) {
    if (vertices_.size() == slots * 4) return;
    vertices_.assign(slots * 4, Vec3(0));
    normals_.assign(slots * 4, Vec3(0, 0, -1));
    colors_.assign(slots * 4, Color::Clear());
    std::vector<Vec2> uv(slots * 4);
    const size_t pictureCount = std::max<size_t>(1, pictures.size());
    std::vector<std::vector<int>> triangles(pictureCount);
    for (size_t s = 0; s < slots; ++s) {
        const int b = static_cast<int>(s * 4);
        uv[s * 4] = {0, 0};
        uv[s * 4 + 1] = {0, 1};
        uv[s * 4 + 2] = {1, 1};
        uv[s * 4 + 3] = {1, 0};
        // With 3 pictures, slot 5 goes to sub-mesh 2 and uses vertices 20 to 23, as triangles
        // 20-21-22 and 20-22-23.
        auto& t = triangles[s % pictureCount];
        t.insert(t.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetUv(std::move(uv));
    mesh_->SetSubMeshCount(static_cast<int>(pictureCount));
    for (size_t p = 0; p < pictureCount; ++p) mesh_->SetTriangles(std::move(triangles[p]), static_cast<int>(p));
}

void SplatBatch::SetParticles(const std::vector<SplatParticle>& particles) {
    particles_ = particles;
    ++displays_;
    // Before Awake the splats are stored and counted, but there is no mesh to fill yet.
    if (!mesh_) return;
    EnsureBuffers(particles.size());
    // Same corner order as the texture coordinates in EnsureBuffers; changing one alone would
    // twist the picture.
    static const Vec3 corners[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    for (size_t s = 0; s < particles.size(); ++s) {
        const SplatParticle& p = particles[s];
        const Quat q = QuatFromEuler(p.rotation3D);
        const Vec3 normal = q * Vec3s::forward;
        const Color c = Color::FromRgba8(p.startColor);
        for (int k = 0; k < 4; ++k) {
            // A slot of size 0 collapses to a single point, so an unused slot draws nothing.
            vertices_[s * 4 + k] = p.position + normal * kLift + q * (corners[k] * p.startSize);
            normals_[s * 4 + k] = normal;
            colors_[s * 4 + k] = c;
        }
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetNormals(normals_);
    mesh_->SetColors(colors_);
}

}  // namespace pombo
