// The scenery of each level from a small table: where the plane circles and how fast, and where the
// tops spin. The plane's body is a kinematic paintable box that any hit bursts.
#include "reziziv/scene/shooter_scenery.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/common/shooter_sounds.h"
#include "reziziv/common/toy_level_parts.h"
#include "reziziv/common/toy_models.h"
#include "reziziv/common/toy_scenery_parts.h"
#include "reziziv/paint/tl_destroy_sound.h"
#include "reziziv/paint/tl_particle_container.h"
#include "reziziv/paint/tl_plane.h"
#include "reziziv/paint/tl_plane_eg.h"
#include "reziziv/paint/tl_simple_rotate.h"
#include "reziziv/scene/shooter_templates.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

struct PlaneFlight {
    float height;     // of the circle above the floor: above the tallest monster, low enough to be seen
    float radius;     // clear of the block towers next to the player
    float speed;      // degrees a second
    float startTurn;  // where on the circle it starts, degrees (90: straight ahead of the player)
};

struct Top {
    Vec3 at;  // on a piece of furniture
    float size;
};

struct Scenery {
    PlaneFlight plane;
    std::vector<Top> tops;
};

const Scenery& SceneryOf(int level) {
    static const Scenery sceneries[kToyLevelCount] = {
        {{3.9f, 7.5f, 24.f, 90.f}, {{{3.6f, 4.4f, 3.f}, 1.1f}, {{-11.3f, 1.05f, 12.2f}, 1.5f}}},  // the block tower, the bed
        {{4.1f, 7.5f, 28.f, 60.f}, {{{0.9f, 1.55f, -13.f}, 1.3f}}},                              // the table
        {{3.9f, 7.5f, 32.f, 120.f}, {{{-11.4f, 1.05f, 11.5f}, 1.5f}}},                           // the bed
    };
    return sceneries[ClampLevel(level) - 1];
}

// A burst of paint confetti with a pop, gone once both are over.
Template PlaneBurst() {
    return Template{"PlaneBurst", [](Transform* parent) -> GameObject& {
                        GameObject& go = BurstTemplate(Color(1.f, 0.85f, 0.2f, 1), 48).build(parent);
                        go.SetName("PlaneBurst");
                        go.AddComponent<AudioSource>(ShooterSounds::Shared().pop);
                        go.AddComponent<TL_DestroySound>().destroyTime = 2.f;
                        return go;
                    }};
}

void BuildPlane(const PlaneFlight& flight) {
    GameObject& circle = GameObject::Create("Plane");
    circle.transform().SetPosition({0, flight.height, 0});
    GameObject& model = CreatePlaneModel(&circle.transform());
    const Quat start = AngleAxis(flight.startTurn, Vec3s::down);
    model.transform().SetLocalPosition(start * Vec3(flight.radius, 0, 0));
    // Nose along the circle, banked into the turn.
    model.transform().SetLocalRotation(start * AngleAxis(15.f, Vec3s::forward));
    model.SetTag(tags::kDynamic);
    auto& box = model.AddComponent<BoxCollider>();
    box.SetSize({2.3f, 0.6f, 1.8f});
    box.SetCenter({0, 0, 0.05f});
    model.AddComponent<Rigidbody>().SetIsKinematic(true);
    model.AddComponent<TL_ParticleContainer>();
    auto& body = model.AddComponent<TL_PlaneEG>();
    body.explode = PlaneBurst();
    body.planeParent = Ref<GameObject>(&circle);
    auto& plane = circle.AddComponent<TL_Plane>();
    plane.planeMesh = Ref<Transform>(&model.transform());
    plane.propeler = Ref<Transform>(model.transform().Find(kPropellerPart));
    plane.speed = flight.speed;
}

void BuildTop(const Top& top, int n) {
    GameObject& go = GameObject::Create("Trompo" + std::to_string(n));
    go.transform().SetPosition(top.at);
    go.transform().SetLocalScale(Vec3(top.size));
    CreateSpinningTopModel(&go.transform());
    go.AddComponent<TL_SimpleRotate>();
}

}  // namespace

void BuildScenery(int level) {
    const Scenery& scenery = SceneryOf(level);
    BuildPlane(scenery.plane);
    int n = 0;
    for (const Top& top : scenery.tops) BuildTop(top, ++n);
}

}  // namespace pombo::reziziv
