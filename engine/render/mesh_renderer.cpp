/*
 * Sends a mesh's triangles to the draw list in world space, each sub-mesh with its material.
 * Submit transforms all vertices once into a shared scratch buffer, then walks the sub-meshes,
 * resolves each look and adds the triangles that face the camera. The material slots and the
 * ownership flags run in parallel and change together, which is how material() knows whether a
 * slot must be cloned before it is edited.
 */
#include "engine/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/render/render_system_draw_list.h"
#include "engine/render/shader_effect.h"

namespace vexa {
namespace {

std::string ColorHex(const Color& c) { return ToHex({c.R8(), c.G8(), c.B8(), c.A8()}); }

// One mesh's world positions and per-vertex colours while it is being submitted; kept between
// calls so that drawing a mesh does not allocate every frame (rendering runs on the main thread).
struct MeshScratch {
    std::vector<Vec3> positions;
    std::vector<Color> shade;
    std::vector<Vec3> normals;  // world space, for shading per pixel
};

}  // namespace

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    // Incoming materials count as shared even if one was this renderer's instance before, so the
    // next material() call clones again.
    owned_.assign(materials_.size(), false);
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    // Only slot 0 changes; the other slots keep their materials and flags.
    materials_[0] = std::move(material);
    owned_[0] = false;
}

Material& MeshRenderer::material(int index) {
    // A negative index means slot 0. An index past the end grows the list, and the slots in
    // between stay null, which MaterialFor draws with the default material.
    index = std::max(index, 0);
    if (index >= materialCount()) {
        materials_.resize(index + 1);
        owned_.resize(index + 1, false);
    }
    if (!owned_[index]) {
        // This may refer to the slot itself, so the clone and its name must be finished before the
        // slot is overwritten below.
        const MaterialPtr& shared = materials_[index] ? materials_[index] : Material::Default();
        MaterialPtr instance = shared->Clone();
        instance->SetName(shared->name() + " (Instance)");
        materials_[index] = std::move(instance);
        owned_[index] = true;
    }
    return *materials_[index];
}

const MeshPtr& MeshRenderer::mesh() const {
    static const MeshPtr kNone;
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh() : kNone;
}

const Material& MeshRenderer::MaterialFor(int subMesh) const {
    if (materials_.empty()) return *Material::Default();
    // With two materials, sub-mesh 3 uses material 1.
    const MaterialPtr& m = materials_[std::min(subMesh, materialCount() - 1)];
    return m ? *m : *Material::Default();
}

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    const MeshPtr& m = mesh();
    // Without a mesh the box is a single point at the object's position.
    if (!m || m->vertexCount() == 0) return Bounds(t.position(), Vec3(0.f));
    return m->bounds().Transformed(t.localToWorldMatrix());
}

void MeshRenderer::Submit(DrawList& list) const {
    const MeshPtr& meshPtr = mesh();
    if (!meshPtr || meshPtr->vertexCount() == 0) return;
    const Mesh& m = *meshPtr;
    const Mat4 toWorld = transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
    // 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised, not (2, 1, 0).
    const glm::mat3 toWorldNormal = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    // A mirroring scale turns the winding around.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.f;
    const int layer = gameObject().layer();

    static MeshScratch scratch;
    const auto& local = m.vertices();
    scratch.positions.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) scratch.positions[i] = Vec3(toWorld * Vec4(local[i], 1.f));
    const Lighting& lighting = list.lighting();
    const bool shaded = lighting.lit() && m.hasNormals();
    // The painter lights every pixel from the world normals.
    scratch.shade.assign(local.size(), Color::White());
    // Unshaded meshes leave this empty, so the vertex builder below must not index it unless
    // `shaded` is set.
    scratch.normals.assign(shaded ? local.size() : 0, Vec3(0.f));
    for (size_t i = 0; i < local.size(); ++i) {
        if (m.hasColors()) scratch.shade[i] = m.colors()[i];
        if (!shaded) continue;
        Vec3 n = toWorldNormal * m.normals()[i];
        const float length = glm::length(n);
        // A zero normal stays zero rather than turning into NaN.
        if (length > 0.f) n /= length;
        scratch.normals[i] = n;
    }

    const CameraView& view = list.view();
    for (int sub = 0; sub < m.subMeshCount(); ++sub) {
        const auto& indices = m.triangles(sub);
        if (indices.empty()) continue;
        const Material& material = MaterialFor(sub);
        // A shader effect is evaluated per pixel; a shader without one keeps its CPU look.
        const PaintEffectPtr effect = ShaderEffects::Bind(material);
        const SurfaceLook look = effect ? SurfaceLook{effect->tint, effect->texture} : MaterialEffects::Resolve(material);
        // A fully transparent look is skipped before any per-triangle work.
        if (look.color.a <= 0.f) continue;
        const DrawOrder order{sortingOrder(), material.renderQueue()};
        PaintSurface surface;
        surface.alphaCutoff = material.GetFloat(Material::kCutoff, 0.f);
        if (shaded) {
            surface.lit = true;
            surface.lightMask = lighting.PainterMaskFor(layer);
            surface.specular = material.GetFloat(Material::kSpecular, 0.f);
            surface.shininess = material.GetFloat(Material::kShininess, surface.shininess);
        }
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // This has to come before the facing test, which judges by the order of the corners;
            // otherwise a mirrored object would show its inside.
            if (mirrored) std::swap(b, c);
            if (!material.doubleSided() && !view.FacesCamera(scratch.positions[a], scratch.positions[b], scratch.positions[c]))
                continue;
            const auto vertex = [&](int k) {
                return WorldVertex{scratch.positions[k], look.color * scratch.shade[k], m.hasUv() ? m.uv()[k] : Vec2(0.f),
                                   shaded ? scratch.normals[k] : Vec3(0.f)};
            };
            list.AddTriangle({vertex(a), vertex(b), vertex(c)}, look.texture, order, effect, surface);
        }
    }
}

void MeshRenderer::DumpState(nlohmann::json& out) const {
    const MeshPtr& m = mesh();
    out["mesh"] = m ? m->name() : "";
    nlohmann::json materials = nlohmann::json::array();
    for (const MaterialPtr& material : materials_) {
        if (!material) {
            // A null entry holds the place, so positions in the dump still match the material
            // slots.
            materials.push_back(nullptr);
            continue;
        }
        nlohmann::json j;
        j["name"] = material->name();
        j["shader"] = material->shader();
        j["color"] = ColorHex(material->color());
        const TexturePtr texture = material->mainTexture();
        j["mainTexture"] = texture ? texture->name() : "";
        nlohmann::json floats = nlohmann::json::object();
        for (const std::string& name : material->floatPropertyNames()) floats[name] = material->GetFloat(name);
        if (!floats.empty()) j["floats"] = std::move(floats);
        materials.push_back(std::move(j));
    }
    out["materials"] = std::move(materials);
    DumpSortingOrder(out);
}

}  // namespace vexa
