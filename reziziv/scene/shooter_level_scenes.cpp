// A level scene: the room with its static colliders and walkable surface, the player's camera rig and
// weapon holder, the spawner over the room's spawn points, the splat pool, the controllers and the
// screens of both set-ups.
#include "reziziv/scene/shooter_level_scenes.h"

#include "ads/nag_overlay.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/palette.h"
#include "engine/render/render_system.h"
#include "reziziv/camera/tl_camera_movement.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/common/shooter_sounds.h"
#include "reziziv/common/tl_sound_manager.h"
#include "reziziv/graphics/tl_graphics.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_enemy_spwnr.h"
#include "reziziv/level/tl_main_game.h"
#include "reziziv/paint/splat_batch.h"
#include "reziziv/paint/tl_particle_decal_pool.h"
#include "reziziv/paint/tl_punta_particle.h"
#include "reziziv/player/tl_player.h"
#include "reziziv/player/tl_raycaster.h"
#include "reziziv/scene/level_hud.h"
#include "reziziv/scene/level_tuning.h"
#include "reziziv/scene/shooter_scenery.h"
#include "reziziv/scene/shooter_templates.h"
#include "reziziv/scene/sound_manager_builder.h"
#include "services/check_time_game.h"

namespace pombo {

using namespace vexa;
using namespace reziziv;

namespace {

// Lets the compiler deduce the Ref's type from the pointer, so a field can be filled without
// spelling it out.
template <class T>
Ref<T> R(T* t) {
    return Ref<T>(t);
}

// Three pairs of layers stop colliding before anything in the room exists. Shots pass the player,
// who stands where they are fired from, and pass each other, so the pellets of one spread do not
// knock each other aside. Bombs pass the enemies because a bomb starts at the thrower's own hand,
// right beside that monster's box. Shots and bombs are not exempted here.
void Layers() {
    Physics3D& physics = Physics3D::Install(Engine::current());
    physics.IgnoreLayerCollision(layers::kShots, layers::kPlayer);
    physics.IgnoreLayerCollision(layers::kShots, layers::kShots);
    physics.IgnoreLayerCollision(layers::kBombs, layers::kEnemies);
}

// Every piece of the room's collider set becomes a static paintable box of its mesh's size.
void StaticColliders(Transform& level) {
    Transform* colliders = level.Find("Colliders");
    // A room with no "Colliders" child simply gets no boxes.
    if (!colliders) return;
    for (Transform* piece : colliders->children()) {
        GameObject& go = piece->gameObject();
        go.SetTag(tags::kPaintable);
        auto& box = go.AddComponent<BoxCollider>();
        // A piece without a mesh is still tagged and keeps the box's default size.
        if (auto* filter = go.GetComponent<MeshFilter>(); filter && filter->mesh()) {
            box.SetSize(filter->mesh()->bounds().size());
            // The centre is copied as well as the size, since a mesh need not be centred on its
            // pivot; without it the box would sit beside the piece.
            box.SetCenter(filter->mesh()->bounds().center);
        }
    }
}

// Returns a fresh list of the children of "SpawnPoints" in their order in the tree, or an empty
// one when the room has no such child. BuildSpawner calls it twice to get two independent lists.
std::vector<Ref<Transform>> SpawnPoints(Transform& level) {
    std::vector<Ref<Transform>> points;
    if (Transform* spawns = level.Find("SpawnPoints"))
        for (Transform* p : spawns->children()) points.push_back(R(p));
    return points;
}

// The weapon holder dips out and back up while the weapon is swapped.
AnimatorControllerPtr SwapController() {
    auto dip = std::make_shared<AnimationClip>("Change", 0.55f);
    // The holder sinks 0.47 and comes 0.2 nearer in the first 0.35 s, then returns in the last 0.2
    // s. The first and last keys are the holder's resting place from BuildPlayer; if only one of
    // the two changes, the weapon jumps at each swap.
    dip->AnimatePosition("", {{0, {0.32f, -0.33f, 0.9f}}, {0.35f, {0.3f, -0.8f, 0.7f}}, {0.55f, {0.32f, -0.33f, 0.9f}}});
    auto rest = std::make_shared<AnimationClip>("Rest", 1.f, WrapMode::Loop);
    auto c = std::make_shared<AnimatorController>("WeaponHolder");
    c->AddTrigger("Change");
    c->AddState("Rest", rest);
    c->AddState("Change", dip).SetNextState("Rest");
    // May start from whichever state is playing. "Change" then runs once and its next state brings
    // the holder back to "Rest".
    c->AddAnyStateTransition("Change").WhenTrigger("Change");
    return c;
}

// What BuildPlayer hands back to be wired into the game, the graphics and the screens. These are
// plain pointers for use while the scene is being built; components that keep them get a Ref
// instead.
struct Rig {
    TL_CameraMovement* rig = nullptr;
    TL_Player* player = nullptr;
    TL_Raycaster* gaze = nullptr;
    Camera* camera = nullptr;
};

// Makes two separate roots: the body, which stays on the floor at the origin, and the camera rig
// at eye height. The weapon holder hangs under the camera, so the weapon follows the view. The
// holder, its animator and the player are tied together at the end, once the objects they point to
// exist.
Rig BuildPlayer(int level) {
    Rig out;
    GameObject& playerGo = GameObject::Create("Player");
    playerGo.SetTag(tags::kPlayer);
    playerGo.SetLayer(layers::kPlayer);
    auto& body = playerGo.AddComponent<CapsuleCollider>();
    body.SetRadius(0.5f);
    body.SetHeight(1.8f);
    body.SetCenter({0, 0.9f, 0});
    // Centred at 0.9 with a height of 1.8, the capsule reaches from the floor to 1.8. As a trigger
    // it notices what enters it but blocks nothing.
    body.SetIsTrigger(true);

    GameObject& rigGo = GameObject::Create("CameraRig");
    rigGo.transform().SetPosition({0, 1.6f, 0});
    // The sensor's resting attitude is the phone lying flat: the rig turns it upright.
    rigGo.transform().SetRotation(AngleAxis(90, Vec3s::right));
    GameObject& camGo = GameObject::Create("Main Camera", &rigGo.transform());
    camGo.SetTag(Camera::kMainCameraTag);
    camGo.transform().SetLocalRotation(QuatIdentity());
    auto& cam = camGo.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.nearClipPlane = 0.05f;
    cam.farClipPlane = 200;
    cam.backgroundColor = Color(0.75f, 0.9f, 1.f, 1);
    out.camera = &cam;
    GameObject& radar = GameObject::Create("Radar");
    out.rig = &camGo.AddComponent<TL_CameraMovement>();
    out.rig->cameraRadar = R(&radar.transform());
    out.gaze = &camGo.AddComponent<TL_Raycaster>();
    // Gaze aiming starts switched off in both variants, even when `vr` is true; BuildShooterLevel
    // passes the component to the game as its raycaster.
    out.gaze->SetEnabled(false);

    GameObject& holder = GameObject::Create("WeaponHolder", &camGo.transform());
    holder.transform().SetLocalPosition({0.32f, -0.33f, 0.9f});
    auto& swap = holder.AddComponent<Animator>(SwapController());
    out.rig->weaponHolder = R(&holder.transform());

    auto& player = playerGo.AddComponent<TL_Player>();
    player.cameraView = R(&camGo.transform());
    player.weaponHolder = R(&holder.transform());
    player.weaponChangeAnim = R(&swap);
    player.weaponPrefab = WeaponTemplates();
    // The HUD's superPowerAddScore gets one charge time for each of these two powers, so a change
    // in the number of powers has to be made in both places.
    player.superPowers = {GumBombTemplate(), FreezeSpinnerTemplate()};
    // The two bits are joined into one mask, so aiming looks past the player's own capsule and
    // past shots still in the air.
    player.aimIgnoredLayers = layers::Bit(layers::kPlayer) | layers::Bit(layers::kShots);
    out.gaze->playerScript = R(&player);
    out.player = &player;
    (void)level;
    return out;
}

// The sun, and the fill light from the other side that the low tier turns off.
GameObject& BuildLights() {
    GameObject& sun = GameObject::Create("Directional Light");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>().intensity = 0.9f;
    // Without a render system the lights are still made and only the ambient colour is left out.
    if (RenderSystem* render = RenderSystem::Find()) render->SetAmbientLight(Color(0.55f, 0.55f, 0.6f, 1));
    GameObject& fill = GameObject::Create("lightokun");
    // A yaw of 210 is the sun's 30 plus half a turn, so this light reaches the sides that the sun
    // leaves dark.
    fill.transform().SetEulerAngles({35, 210, 0});
    fill.AddComponent<Light>().intensity = 0.35f;
    return fill;
}

void BuildGraphics(GameObject& fillLight, Camera* camera, bool vr) {
    auto& graphics = GameObject::Create("TL_Graphics").AddComponent<TL_Graphics>();
    graphics.lightokun = R(&fillLight);
    graphics.camara = R(camera);
    graphics.itsVR = vr;
}

void BuildDecals() {
    GameObject& decals = GameObject::Create("Decals");
    auto& batch = decals.AddComponent<SplatBatch>();
    // Picture i of the batch is SplatPicture(i). The sticker gun fills its images with the same
    // loop, so an index means the same picture in both.
    for (int i = 0; i < SplatPictureCount(); ++i) batch.pictures.push_back(SplatPicture(i));
    decals.AddComponent<TL_ParticleDecalPool>().decalParticleSystem = R(&batch);
    // The second paint emitter waits for a Spawn; nothing in the level asks for one.
    GameObject& emitter = GameObject::Create("PuntaParticle");
    auto& drops = emitter.AddComponent<ParticleSystem>();
    drops.main.playOnAwake = false;
    drops.main.startLifetime = 0.9f;
    drops.main.startSpeed = ParticleRange(4.f, 8.f);
    drops.main.startSize = ParticleRange(0.08f, 0.18f);
    drops.main.gravityModifier = 0.3f;
    drops.main.simulationSpace = ParticleSimulationSpace::World;
    // With a zero rate and no bursts the system emits nothing on its own, even while it plays.
    drops.emission.rateOverTime = 0;
    drops.shape.shapeType = ParticleShapeType::Cone;
    drops.shape.axis = ParticleEmitAxis::Forward;
    drops.shape.angle = 25;
    auto& punta = emitter.AddComponent<TL_PuntaParticle>();
    punta.particles = R(&drops);
    punta.particleGradient.keys = {Color::FromRgba8(palette::kAccent), Color::FromRgba8(palette::kPrimary), Color::FromRgba8(palette::kSecondary)};
    punta.ignoredLayers = layers::Bit(layers::kPlayer) | layers::Bit(layers::kShots);
}

void BuildSpawner(Transform& level, int n, Transform& enemies) {
    // A number other than 2 or 3 takes the default tuning: level 1 gets 6 monsters, a spawn rate
    // of 8, and only bears and raptors.
    const LevelTuning t = TuningFor(n);
    auto& spawner = GameObject::Create("EnemySpawner").AddComponent<TL_EnemySpwnr>();
    spawner.actualLvl = n;
    spawner.enemiesInLvl = t.enemiesInLvl;
    spawner.enemySpawnRate = t.enemySpawnRate;
    spawner.enemySpawnIncremental = t.enemySpawnIncremental;
    spawner.minimalSpawnRate = t.minimalSpawnRate;
    spawner.roundRobinSpawn = t.roundRobinSpawn;
    spawner.enemySpawnerLvl = SpawnPoints(level);
    // A second list of its own rather than a shared one, so taking a point out of either leaves
    // the other whole.
    spawner.enemySpawnerLvlNoRepeat = SpawnPoints(level);
    spawner.enemySpawnerParent = R(&enemies);
    // The kinds keep their order from the tuning table, which matters where roundRobinSpawn is
    // set: level 2 lists bear, raptor, then Jijo. These are templates, so no monster is built yet.
    for (ToyMonster kind : t.kinds) spawner.enemies.push_back(MonsterTemplate(kind));
}

}  // namespace

// The order follows what each step needs. The room comes before the colliders, the walkable
// surface and the spawner, which look up its children by name. The enemies' parent comes before
// the spawner and the game, which share it. The player comes before the graphics, the game and the
// screens, which hold its parts.
void BuildShooterLevel(int n, bool vr) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Layers();
    GameObject& fillLight = BuildLights();
    GameObject& level = CreateLevel(n);
    StaticColliders(level.transform());
    // The walkers move by NavMeshAgent, so this surface is what they walk on.
    if (Transform* nav = level.transform().Find("NavSurface")) nav->gameObject().AddComponent<NavMeshSurface>();
    BuildDecals();
    BuildScenery(n);
    GameObject& enemies = GameObject::Create("Enemies");
    BuildSpawner(level.transform(), n, enemies.transform());
    const Rig rig = BuildPlayer(n);
    BuildGraphics(fillLight, rig.camera, vr);

    GameObject& managers = GameObject::Create("TL_MainGame");
    auto& game = managers.AddComponent<TL_MainGame>();
    auto& hud = managers.AddComponent<TLUI_Manager>();
    game.vrTest = vr;
    game.playerScript = R(rig.player);
    game.enemyContainer = R(&enemies.transform());
    game.raycaster = R(rig.gaze);
    hud.mainGameScript = R(&game);
    hud.actualLevel = n;
    const LevelTuning t = TuningFor(n);
    // Both powers charge in the same time: 30 seconds of play in level 1, 25 in levels 2 and 3.
    hud.superPowerAddScore = {t.powerCharge, t.powerCharge};
    rig.gaze->soundManagerScript = R(&reziziv::BuildShooterSoundManager());

    const LevelParts parts{&hud, &game, rig.player, rig.rig, n};
    // Both sets of screens are built whatever `vr` says. The flag itself goes only to the game's
    // vrTest and the graphics' itsVR.
    BuildNormalHud(parts);
    BuildVrHud(parts);
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();
    BuildLandscapeNagOverlay();
}

// Each scene is looked up before it is added, so a repeated call adds nothing twice and a scene
// already there under that address or name is kept. The lambdas copy n, because they run long
// after the loop has ended.
void RegisterShooterLevelScenes(SceneCatalogue& catalogue) {
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string address = LevelAddress(n);
        if (!catalogue.FindByAddress(address)) catalogue.AddAddressedScene(address, [n](Scene&) { BuildShooterLevel(n, false); });
        const std::string vrName = LevelVrScene(n);
        if (!catalogue.FindByName(vrName)) catalogue.AddBuildScene(vrName, [n](Scene&) { BuildShooterLevel(n, true); });
    }
}

}  // namespace pombo
