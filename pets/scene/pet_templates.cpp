/*
 * Describes how a pet is put together, as a template whose function runs once for each pet made.
 * The function creates the model, equips its body for touch and paint, then hangs two hidden
 * particle clouds on it and hands them to the PT_PetTexture component. Particles also serves the
 * game scene's shower, which adjusts the cloud it gets back.
 */
#include "pets/scene/pet_templates.h"

#include "engine/particles/particle_system.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/render/palette.h"
#include "pets/bath/pt_brush.h"
#include "pets/catalogue/pt_paint_canvas.h"
#include "pets/catalogue/pt_pet_texture.h"
#include "pets/common/pet_models.h"
#include "ui/kit/scene_kit.h"

namespace pombo::pet_templates {

using namespace vexa;

namespace {
Color P(Rgba8 c) { return kit::FromPalette(c); }
}  // namespace

ParticleSystem& Particles(Transform& parent, const std::string& name, Vec3 at, Color color) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.startColor = color;
    ps.main.startLifetime = {0.8f, 1.6f};
    ps.main.startSpeed = {0.3f, 0.9f};
    ps.main.startSize = {0.08f, 0.2f};
    ps.main.maxParticles = 120;
    ps.main.playOnAwake = true;
    ps.emission.rateOverTime = 40.f;
    ps.shape.shapeType = ParticleShapeType::Sphere;
    ps.shape.radius = 0.6f;
    ps.SetSortingOrder(5);
    // playOnAwake is set but the object is left inactive, so the cloud waits until someone shows
    // it.
    go.SetActive(false);
    return ps;
}

Template Pet(int index, float scale) {
    return Template{"Pet" + std::to_string(index), [index, scale](Transform* parent) -> GameObject& {
        GameObject& pet = pets::CreatePetModel(index, parent);
        pet.transform().SetLocalScale(Vec3(scale));
        for (Transform* child : pet.transform().children())
            if (GameObject& body = child->gameObject(); body.name() == "Body") {
                // The painter's ray needs a collider to hit and looks for the canvas on the very
                // object it hit, so both belong on the body, not on the pet's root.
                body.SetTag(PT_Brush::kPetTag);
                body.AddComponent<MeshCollider>();
                body.AddComponent<PT_PaintCanvas>().SetTextureSize(pets::kSkinSize, pets::kSkinSize);
            }
        auto& bubbles = Particles(pet.transform(), "bubbleParticles", {0, 0.9f, 0}, {0.85f, 0.95f, 1.f, 0.85f});
        auto& sparkle = Particles(pet.transform(), "particlesGO", {0, 0.9f, -0.3f}, P(palette::kSecondary));
        // Unlike the bubbles, the sparkle does not start by itself when it is shown.
        sparkle.main.playOnAwake = false;
        sparkle.main.startSpeed = {0.6f, 1.4f};
        auto& texture = pet.AddComponent<PT_PetTexture>();
        texture.defaultTexture = pets::DefaultSkin(index);
        texture.minVal = 0.f;
        texture.maxVal = 1.f;
        texture.bubbleParticles = Ref<GameObject>(&bubbles.gameObject());
        texture.particlesGO = Ref<GameObject>(&sparkle.gameObject());
        return pet;
    }};
}

}  // namespace pombo::pet_templates
