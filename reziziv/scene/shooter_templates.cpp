// The level's templates. Each builds a fresh tree: the content's look, then the colliders, bodies,
// agents and the game's behaviours with their tuning.
#include "reziziv/scene/shooter_templates.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/primitives.h"
#include "engine/render/trail_renderer.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/common/shooter_sounds.h"
#include "reziziv/enemies/battery_glow.h"
#include "reziziv/enemies/tl_battery.h"
#include "reziziv/enemies/tl_battery_popper.h"
#include "reziziv/enemies/tl_bear.h"
#include "reziziv/enemies/tl_bomb.h"
#include "reziziv/enemies/tl_heart.h"
#include "reziziv/enemies/tl_jijo.h"
#include "reziziv/enemies/tl_raptor.h"
#include "reziziv/enemies/tl_rex.h"
#include "reziziv/paint/tl_destroy_sound.h"
#include "reziziv/paint/tl_mini_punta_loca.h"
#include "reziziv/paint/tl_particle_container.h"
#include "reziziv/paint/tl_particle_launcher.h"
#include "reziziv/paint/tl_punta_loca.h"
#include "reziziv/paint/tl_sticker.h"
#include "reziziv/powers/tl_boligoma.h"
#include "reziziv/powers/tl_fashion.h"
#include "reziziv/weapons/tl_aero_weapon.h"
#include "reziziv/weapons/tl_arma_sticker.h"
#include "reziziv/weapons/tl_lanza_puntas.h"
#include "reziziv/weapons/tl_pistol.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

// The paint colours of the shots: bright and easy to tell apart.
const std::vector<Color>& PaintColors() {
    // Built on the first call and shared from then on. The pistol's balls, the marker launcher and
    // the airbrush draw on this one list, so a colour added here reaches all three.
    static const std::vector<Color> colors = {Color::FromRgba8(palette::kAccent), Color::FromRgba8(palette::kPrimary),
                                              Color::FromRgba8(palette::kSecondary), Color::FromRgba8(palette::kSuccess),
                                              Color::FromRgba8(palette::kWarning), Color(0.7f, 0.4f, 1.f, 1)};
    return colors;
}

// Counts on the integer Range leaving out its upper bound: with six colours the index runs from 0
// to 5.
Color RandomPaint() { return PaintColors()[static_cast<size_t>(Random::Range(0, static_cast<int>(PaintColors().size())))]; }

template <class T>
Ref<T> R(T* t) {
    return Ref<T>(t);
}

// Tag and layer are set on the root object; parts that need their own, such as a monster's head or
// its batteries, set them where they are built.
GameObject& Root(const std::string& name, Transform* parent, const std::string& tag, int layer) {
    GameObject& go = GameObject::Create(name, parent);
    go.SetTag(tag);
    go.SetLayer(layer);
    return go;
}

// Gravity has no effect while a body is kinematic. It still matters for one that is released
// later: a battery is built kinematic with gravity off, so it will not drop when it comes loose.
Rigidbody& Body(GameObject& go, float mass, bool kinematic, bool gravity = true) {
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetIsKinematic(kinematic);
    rb.SetUseGravity(gravity);
    return rb;
}

// A one-time puff: with no steady rate, all `count` particles leave at time 0. Each lives between
// 60 and 100 percent of `lifetime` and starts at half to full `speed`. A lifetime of 0.7 and a
// speed of 4 give 0.42 to 0.7 s and 2 to 4 units a second.
ParticleSystem& Burst(GameObject& go, Color color, int count, float speed, float lifetime) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.looping = false;
    ps.main.duration = lifetime;
    ps.main.startLifetime = ParticleRange(lifetime * 0.6f, lifetime);
    ps.main.startSpeed = ParticleRange(speed * 0.5f, speed);
    ps.main.startSize = ParticleRange(0.15f, 0.35f);
    ps.main.startColor = color;
    // In world space the particles stay where they were thrown, even if the object that emitted
    // them moves on.
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0.f, count}};
    ps.shape.shapeType = ParticleShapeType::Sphere;
    ps.shape.radius = 0.2f;
    ps.sizeOverLifetime.enabled = true;
    return ps;
}

// Walk, attack once and back, flinch once from walking on "Hit", knocked flying when "Dead" is set.
AnimatorControllerPtr MonsterController(ToyMonster kind) {
    auto c = std::make_shared<AnimatorController>("Monster");
    c->AddTrigger("Run");
    c->AddTrigger("Attack");
    c->AddTrigger(TL_WalkingEnemy::kHitTrigger);
    c->AddBool("Dead");
    c->AddState("Walk", MonsterClip(kind, "Walk"));
    // Plays once and falls back to walking, so nobody has to send a trigger to end an attack;
    // "Hit" works the same way.
    c->AddState("Attack", MonsterClip(kind, "Attack")).SetNextState("Walk");
    c->AddState("Hit", MonsterClip(kind, "Hit")).SetNextState("Walk");
    c->AddState("Fly", MonsterClip(kind, "Fly"));
    c->AddTransition("Walk", "Walk").WhenTrigger("Run");
    // Starts only from "Walk", so a hit during an attack does not cut the attack short.
    c->AddTransition("Walk", "Hit").WhenTrigger(TL_WalkingEnemy::kHitTrigger);
    // Allowed to enter itself, so a second trigger during an attack starts the clip again.
    c->AddAnyStateTransition("Attack").WhenTrigger("Attack").CanTransitionToSelf(true);
    // "Fly" has no next state, so a dead monster does not walk again. Unlike "Attack" it does not
    // ask to re-enter itself: "Dead" is a bool that stays set, and re-entering would keep
    // restarting the clip.
    c->AddAnyStateTransition("Fly").WhenBool("Dead", true);
    return c;
}

// The numbers that differ between kinds. Height drives the box, the marker ring, the burst point
// and the agent, so changing it resizes them together. Speed is read only for walkers, who have an
// agent.
struct MonsterLook {
    float height;
    float health;
    float speed;
};

MonsterLook LookOf(ToyMonster kind) {
    switch (kind) {
    case ToyMonster::Bear: return {1.2f, 20.f, 1.0f};
    case ToyMonster::Raptor: return {1.2f, 15.f, 1.4f};
    case ToyMonster::Rex: return {2.2f, 40.f, 0.8f};
    case ToyMonster::Jijo: return {1.2f, 15.f, 0.f};
    }
    // Reached only by a value outside the enum; the monster then gets middling numbers instead of
    // none.
    return {1.2f, 10.f, 1.f};
}

// The parts every monster has: look, animator, body, marker ring, burst point, bursts and heart.
void MonsterCommon(GameObject& root, TL_Enemy& enemy, ToyMonster kind) {
    const MonsterLook look = LookOf(kind);
    GameObject& model = CreateMonsterModel(kind, &root.transform());
    // The content names the model after the monster; one fixed name keeps the part look-ups alike.
    model.SetName("MonsterModel");
    // The animator sits on the model, not on the root, so the clips pose the look while the root
    // is left to the agent.
    model.AddComponent<Animator>(MonsterController(kind));
    enemy.anim = R(model.GetComponent<Animator>());
    enemy.health = look.health;
    // Kinematic, so shots that hit the monster do not push it about; a walker is moved by its
    // agent.
    Body(root, 1.f, true);
    auto& box = root.AddComponent<BoxCollider>();
    // Sizes follow the height: Rex at 2.2 gets a box of 1.54 by 2.2 by 1.54. Its centre at 1.1
    // makes it stand on the floor instead of sinking halfway into it.
    box.SetSize({look.height * 0.7f, look.height, look.height * 0.7f});
    box.SetCenter({0, look.height * 0.5f, 0});
    enemy.boxColl = R(&box);
    // The head catches paint, which then rides on the monster.
    if (Transform* head = model.transform().Find("Head")) {
        head->gameObject().SetTag(tags::kDynamic);
        // On the enemies' layer like the root, so bombs pass through the head as well as the box.
        head->gameObject().SetLayer(layers::kEnemies);
        head->gameObject().AddComponent<SphereCollider>().SetRadius(0.5f);
    }
    root.AddComponent<TL_ParticleContainer>();
    GameObject& ring = CreatePrimitive(PrimitiveType::Disc, "EnemyCircle", &root.transform());
    // Lifted slightly off the floor so the two surfaces do not flicker through each other; the
    // quarter turn below lays the disc flat.
    ring.transform().SetLocalPosition({0, 0.02f, 0});
    ring.transform().SetLocalEulerAngles({90, 0, 0});
    ring.transform().SetLocalScale(Vec3(look.height));
    ring.GetComponent<MeshRenderer>()->material().SetColor(Color(1, 0.3f, 0.3f, 0.8f));
    enemy.enemyCircle = R(&ring);
    GameObject& at = GameObject::Create("ExplotionPos", &root.transform());
    // At 60 percent of the height, so 1.32 up for Rex. The "DeadParticle" object hangs from this
    // point too.
    at.transform().SetLocalPosition({0, look.height * 0.6f, 0});
    enemy.explotionPos = R(&at.transform());
    enemy.explotion = BurstTemplate(Color(1, 0.8f, 0.3f, 1));
    // Unlike the explosion above, which is a template built on demand, this burst is already part
    // of the monster. It is kept inactive, so it does not go off at birth but when the object is
    // activated.
    GameObject& dead = GameObject::Create("DeadParticle", &at.transform());
    Burst(dead, Color(1, 1, 1, 1), 16, 2.f, 0.8f);
    dead.SetActive(false);
    enemy.deadParticle = R(&dead);
    enemy.heart = Template{"Heart", [](Transform* parent) -> GameObject& {
                               GameObject& heart = CreatePrimitive(PrimitiveType::Sphere, "Heart", parent);
                               heart.transform().SetLocalScale(Vec3(0.35f));
                               heart.GetComponent<MeshRenderer>()->material().SetColor(Color::FromRgba8(palette::kDanger));
                               heart.AddComponent<TL_Heart>().speed2 = 0.5f;
                               return heart;
                           }};
    // A second audio source needs its own object to be told apart from the one on the root.
    // BuildWalker finds it by the name "Voice", so the name must stay the same in both places.
    auto& voice = GameObject::Create("Voice", &root.transform()).AddComponent<AudioSource>();
    voice.SetPlayOnAwake(false);
    root.AddComponent<AudioSource>().SetPlayOnAwake(false);
}

// Where a walker's batteries ride, in the model's space at rest: poking up from its back past the
// shoulders, tilted outwards, so a child facing the monster sees them beside its head.
struct BatterySpot {
    Vec3 at;
    Vec3 euler;
    float scale;
};

// Two mirrored batteries for each walker: the second has the opposite x and the opposite roll of
// the first, so both lean outwards. Changing one means changing its twin. Jijo has none, and
// BuildJijo does not ask.
std::vector<BatterySpot> BatterySpots(ToyMonster kind) {
    switch (kind) {
    case ToyMonster::Bear: return {{{-0.2f, 0.68f, -0.22f}, {-15, 0, 35}, 1.6f}, {{0.2f, 0.68f, -0.22f}, {-15, 0, -35}, 1.6f}};
    case ToyMonster::Raptor: return {{{-0.1f, 0.86f, -0.16f}, {-20, 0, 25}, 1.3f}, {{0.1f, 0.86f, -0.16f}, {-20, 0, -25}, 1.3f}};
    case ToyMonster::Rex: return {{{-0.3f, 1.4f, -0.3f}, {-15, 0, 25}, 2.f}, {{0.3f, 1.4f, -0.3f}, {-15, 0, -25}, 2.f}};
    case ToyMonster::Jijo: return {};
    }
    return {};
}

// A battery on the walker's body, so it sways with the walk and the flinch. Its collider is a small
// trigger: paint and the walk go through it to the monster's own box and agent.
GameObject& BuildBattery(GameObject& model, const BatterySpot& spot) {
    // Has to come before the shader is chosen by name below. It runs for every battery built, not
    // once for the level.
    RegisterBatteryGlowEffect();
    GameObject& go = GameObject::Create("Battery", &model.transform());
    go.SetLayer(layers::kEnemies);
    go.transform().SetLocalPosition(spot.at);
    go.transform().SetLocalEulerAngles(spot.euler);
    go.transform().SetLocalScale(Vec3(spot.scale));
    // The spot is given in the model's space, so the pose is set under the model first and the
    // battery then moves to the body with its place in the world kept. Reparenting earlier would
    // read the same numbers in the body's space and put the battery elsewhere. A model without a
    // "Body" keeps it directly.
    if (Transform* body = model.transform().Find("Body")) go.transform().SetParent(body, true);
    GameObject& look = CreateBatteryModel(&go.transform());
    if (auto* r = look.GetComponentInChildren<MeshRenderer>()) r->material().SetShader(BatteryGlowShader::kName);
    // Kinematic while it rides, so it follows the body instead of falling off; with gravity off it
    // can float once it is released.
    auto& rb = Body(go, 0.5f, true, false);
    rb.SetDrag(2.f);  // floats up a little way when popped, then hangs there glowing
    auto& col = go.AddComponent<SphereCollider>();
    col.SetRadius(0.1f);
    col.SetCenter({0, 0.12f, 0});
    col.SetIsTrigger(true);
    auto& battery = go.AddComponent<TL_Battery>();
    battery.rb = R(&rb);
    battery.explotionPrefab = BurstTemplate(Color(1, 0.95f, 0.4f, 1), 20);
    return go;
}

// Walker has to derive from TL_Enemy and have the walking fields set below. The component is added
// first so MonsterCommon can fill its shared fields. MonsterCommon must run before the rest, which
// relies on the "MonsterModel" and "Voice" children and the root's audio source that it makes.
template <class Walker>
GameObject& BuildWalker(Transform* parent, ToyMonster kind, const std::string& name) {
    GameObject& root = Root(name, parent, tags::kEnemy, layers::kEnemies);
    auto& walker = root.AddComponent<Walker>();
    MonsterCommon(root, walker, kind);
    auto& agent = root.AddComponent<NavMeshAgent>();
    // The pace comes from the same table as the size: 1.0 for the bear, 1.4 for the raptor, 0.8
    // for Rex.
    agent.SetSpeed(LookOf(kind).speed);
    agent.SetRadius(0.5f);
    agent.SetHeight(LookOf(kind).height);
    walker.nav = R(&agent);
    walker.attackTime = 2.6f;
    walker.attackOffsetTime = 0.8f;
    walker.downSound = R(root.GetComponent<AudioSource>());
    walker.topSound = R(root.transform().Find("Voice")->gameObject().GetComponent<AudioSource>());
    const ShooterSounds& sounds = ShooterSounds::Shared();
    walker.footStepSound = sounds.footStep;
    walker.rawrSound = sounds.rawr;
    walker.deadSound = sounds.dead;
    walker.flySound = sounds.fly;
    // Found by the fixed name that MonsterCommon gives each model, which is why the result is used
    // without a check.
    Transform* model = root.transform().Find("MonsterModel");
    for (const BatterySpot& spot : BatterySpots(kind))
        walker.baterias.push_back(R(BuildBattery(model->gameObject(), spot).GetComponent<TL_Battery>()));
    // The cast makes R deduce a Ref to the base class; without it the type would be a Ref to the
    // concrete walker. The popper sits on the same object as the animator.
    model->gameObject().AddComponent<TL_BatteryPopper>().enemy = R(static_cast<TL_Enemy*>(&walker));
    return root;
}

// Tagged like the other moving things that take paint and given a paint container, but on the
// bombs' layer, which the level exempts from colliding with enemies. The body is a free one with
// gravity, so it falls once thrown.
GameObject& BuildBomb(Transform* parent) {
    GameObject& root = Root("Bomb", parent, tags::kDynamic, layers::kBombs);
    CreateProjectileModel(ToyProjectile::Bomb, &root.transform());
    root.AddComponent<SphereCollider>().SetRadius(0.2f);
    Body(root, 1.f, false);
    root.AddComponent<TL_ParticleContainer>();
    root.AddComponent<TL_Bomb>().explotion = BurstTemplate(Color(0.4f, 0.4f, 0.45f, 1));
    return root;
}

// Shares the look, the box and the bursts with the walkers through MonsterCommon, but gets no
// agent and no batteries: it stays where it spawned and throws bombs. That is why its speed in
// LookOf is 0.
GameObject& BuildJijo(Transform* parent) {
    GameObject& root = Root("Jijo", parent, tags::kEnemy, layers::kEnemies);
    auto& jijo = root.AddComponent<TL_Jijo>();
    MonsterCommon(root, jijo, ToyMonster::Jijo);
    Transform* hand = root.transform().Find("MonsterModel/Hand");
    // Without a "Hand" part the throw starts from the monster's root, at its feet.
    jijo.throwPos = R(hand ? hand : &root.transform());
    jijo.objToThrow = Template{"Bomb", BuildBomb};
    jijo.minAttackTime = 3.f;
    jijo.maxAttackTime = 5.f;
    // Half as high as its y centre doubled: 0.4 high and centred at 0.2, it stands on the floor.
    // It reaches from 0.7 to 0.9 in front, while Jijo's own box ends at 0.42, so the two do not
    // overlap.
    GameObject& wall = CreatePrimitive(PrimitiveType::Cube, "Wall", &root.transform());
    wall.transform().SetLocalPosition({0, 0.2f, 0.8f});
    wall.transform().SetLocalScale({1.2f, 0.4f, 0.2f});
    wall.GetComponent<MeshRenderer>()->material().SetColor(Color(0.9f, 0.6f, 0.3f, 1));
    jijo.wall = R(&wall);
    jijo.downSound = R(root.GetComponent<AudioSource>());
    // The throw sound is put on the root's source ahead of time, whereas the walkers get their
    // clips as separate fields.
    jijo.downSound->SetClip(ShooterSounds::Shared().throwBomb);
    jijo.flySound = ShooterSounds::Shared().fly;
    return root;
}

// ---- shots ----

GameObject& Shot(const std::string& name, Transform* parent, ToyProjectile look, float radius, float mass) {
    // The common base of the round paint shots: a bullet on the shots' layer with a sphere and a
    // free body under gravity. On that layer it passes the player and other shots.
    GameObject& root = Root(name, parent, tags::kBullet, layers::kShots);
    CreateProjectileModel(look, &root.transform());
    root.AddComponent<SphereCollider>().SetRadius(radius);
    Body(root, mass, false);
    return root;
}

// Used twice: by the marker tip as the small pieces it scatters, and by BuildPaintBall as the base
// of the pistol's shot. A change to the radius, mass or trail affects both.
GameObject& BuildMiniTip(Transform* parent) {
    GameObject& root = Shot("MiniPunta", parent, ToyProjectile::MiniPunta, 0.06f, 0.05f);
    auto& trail = root.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = 0.05f;
    auto& tip = root.AddComponent<TL_MiniPuntaLoca>();
    tip.trail = R(&trail);
    return root;
}

GameObject& BuildPaintBall(Transform* parent) {
    GameObject& root = BuildMiniTip(parent);
    root.SetName("PaintBall");
    // Enlarges the whole mini tip, so the ball looks bigger than the pieces it shares its build
    // with, while the mass stays 0.05.
    root.transform().SetLocalScale(Vec3(1.6f));
    // Picked while building, so each ball gets its own colour.
    root.GetComponent<TL_MiniPuntaLoca>()->SetColor(RandomPaint());
    return root;
}

GameObject& BuildMarkerTip(Transform* parent) {
    GameObject& root = Shot("PuntaLoca", parent, ToyProjectile::MarkerTip, 0.08f, 0.2f);
    // Built kinematic with its trail off, unlike the other shots, so it neither falls nor draws a
    // line until something releases it.
    root.GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto& trail = root.AddComponent<TrailRenderer>();
    trail.time = 0.3f;
    trail.startWidth = 0.08f;
    trail.SetEnabled(false);
    auto& tip = root.AddComponent<TL_PuntaLoca>();
    tip.trail = R(&trail);
    tip.miniBulletsPrefab = Template{"MiniPunta", BuildMiniTip};
    // The pop plays on an object of its own, so it can ring out after the tip is gone; the object
    // carries its own limit of 1 second.
    tip.soundPrefab = Template{"TipSound", [](Transform* p) -> GameObject& {
                                   GameObject& go = GameObject::Create("TipSound", p);
                                   go.AddComponent<AudioSource>(ShooterSounds::Shared().pop);
                                   go.AddComponent<TL_DestroySound>().destroyTime = 1.f;
                                   return go;
                               }};
    tip.spreadAngle = 40.f;
    return root;
}

GameObject& BuildSticker(Transform* parent) {
    // Does not go through Shot, because a flat sticker needs a thin box where Shot adds a sphere.
    GameObject& root = Root("Sticker", parent, tags::kBullet, layers::kShots);
    GameObject& look = CreateProjectileModel(ToyProjectile::Sticker, &root.transform());
    auto& box = root.AddComponent<BoxCollider>();
    box.SetSize({0.3f, 0.3f, 0.05f});
    Body(root, 0.1f, false);
    auto& sticker = root.AddComponent<TL_Sticker>();
    if (auto* r = look.GetComponentInChildren<MeshRenderer>()) {
        // The transparent queue lets the see-through parts of the picture blend with what is
        // behind, and both sides are drawn because a tumbling sticker can show its back. If the
        // model has no renderer, the sticker's sprite field stays unset.
        r->material().SetRenderQueue(Material::kQueueTransparent);
        r->material().SetDoubleSided(true);
        sticker.sprite = R(r);
    }
    sticker.col = R(&box);
    return root;
}

// Finishes a weapon whose component is already on its object: names it, adds the model and takes
// the model's "Muzzle" as the point where bullets start. The object is reached through the weapon,
// so the component must be added before this call.
GameObject& WeaponRoot(ToyWeapon kind, const std::string& name, Transform* parent, TL_Weapon& weapon) {
    GameObject& root = weapon.gameObject();
    root.SetName(name);
    GameObject& model = CreateWeaponModel(kind, &root.transform());
    weapon.bulletSpawn = R(model.transform().Find("Muzzle"));
    (void)parent;
    return root;
}

GameObject& BuildPistol(Transform* parent) {
    GameObject& go = GameObject::Create("Pistol", parent);
    auto& w = go.AddComponent<TL_Pistol>();
    WeaponRoot(ToyWeapon::Pistol, "Pistol", parent, w);
    w.fireRate = 0.25f;
    w.fireSpeed = 22.f;
    // A template, not a finished ball: each build runs BuildPaintBall again and picks a new
    // colour.
    w.bulletPrefab = Template{"PaintBall", BuildPaintBall};
    return go;
}

GameObject& BuildStickerGun(Transform* parent) {
    GameObject& go = GameObject::Create("ArmaSticker", parent);
    auto& w = go.AddComponent<TL_ArmaSticker>();
    WeaponRoot(ToyWeapon::ArmaSticker, "ArmaSticker", parent, w);
    w.fireRate = 0.6f;
    w.fireSpeed = 16.f;
    w.pelletCount = 5;
    w.spreadAngle = 10.f;
    w.bulletPrefab = Template{"Sticker", BuildSticker};
    // Fills the images in the same order as the splat pool's pictures in the level scene, so equal
    // indices show equal pictures.
    for (int i = 0; i < SplatPictureCount(); ++i) w.images.push_back(SplatPicture(i));
    w.audioS = R(&go.AddComponent<AudioSource>());
    w.shootSound = ShooterSounds::Shared().pop;
    return go;
}

GameObject& BuildLauncher(Transform* parent) {
    GameObject& go = GameObject::Create("LanzaPuntas", parent);
    auto& w = go.AddComponent<TL_LanzaPuntas>();
    WeaponRoot(ToyWeapon::LanzaPuntas, "LanzaPuntas", parent, w);
    w.fireRate = 0.9f;
    w.fireSpeed = 18.f;
    w.useGravity = true;
    // The tip comes from BuildMarkerTip, so it arrives kinematic and without a trail, ready to sit
    // in a slot.
    w.markerPoints = {Template{"PuntaLoca", BuildMarkerTip}};
    w.paintColor = PaintColors();
    // Three slots 0.25 apart along the weapon, from back to front. The three arrays run in
    // parallel, so z[0] belongs to "BackPos" and backPos. The slots hang from the weapon's root
    // and not from its model.
    const float z[3] = {0.05f, 0.3f, 0.55f};
    const char* names[3] = {"BackPos", "MiddlePos", "FrontPos"};
    Ref<Transform>* slots[3] = {&w.backPos, &w.middlePos, &w.frontPos};
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = GameObject::Create(names[i], &go.transform());
        slot.transform().SetLocalPosition({0, 0.12f, z[i]});
        *slots[i] = R(&slot.transform());
    }
    w.audioS = R(&go.AddComponent<AudioSource>());
    w.shootSound = ShooterSounds::Shared().pop;
    return go;
}

// One stream of the airbrush. `angle` is the opening of the cone, `rate` the particles a second.
// The start colour is picked once for each jet built, while the launcher gets the whole palette.
ParticleSystem& Jet(GameObject& go, float rate, float speed, float angle) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.startLifetime = 0.9f;
    ps.main.startSpeed = speed;
    ps.main.startSize = ParticleRange(0.08f, 0.18f);
    ps.main.startColor = RandomPaint();
    ps.main.gravityModifier = 0.3f;
    // Paint already in the air keeps its course when the player turns, instead of swinging round
    // with the weapon.
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    // Well above what is needed: at 60 a second and 0.9 s of life, about 54 particles are alive at
    // once.
    ps.main.maxParticles = 400;
    ps.emission.rateOverTime = rate;
    ps.shape.shapeType = ParticleShapeType::Cone;
    ps.shape.axis = ParticleEmitAxis::Forward;
    ps.shape.angle = angle;
    ps.shape.radius = 0.02f;
    auto& launcher = go.AddComponent<TL_ParticleLauncher>();
    launcher.particleLauncher = R(&ps);
    launcher.particleGradient.keys = PaintColors();
    // The same two layers that the player's aim ignores, so paint does not stop at the player or
    // at a shot in the air.
    launcher.ignoredLayers = layers::Bit(layers::kPlayer) | layers::Bit(layers::kShots);
    return ps;
}

// Builds its own model instead of calling WeaponRoot, since it needs the "Trigger" part as well
// and sprays from particle jets, with no bullet template. Without a "Muzzle" the jets hang from
// the weapon's root, so they still exist and can be wired.
GameObject& BuildAirbrush(Transform* parent) {
    GameObject& go = GameObject::Create("Aero", parent);
    auto& w = go.AddComponent<TL_AeroWeapon>();
    GameObject& model = CreateWeaponModel(ToyWeapon::Aero, &go.transform());
    Transform* muzzle = model.transform().Find("Muzzle");
    GameObject& main = GameObject::Create("PaintJet", muzzle ? muzzle : &go.transform());
    GameObject& spray = GameObject::Create("PaintSpray", muzzle ? muzzle : &go.transform());
    // A dense, fast and narrow stream of 4 degrees, with a thinner, slower mist of 12 degrees
    // around it.
    w.particleMain = R(&Jet(main, 60.f, 14.f, 4.f));
    w.particle = R(&Jet(spray, 20.f, 9.f, 12.f));
    w.trigger = R(model.transform().Find("Trigger"));
    w.fireRate = 0.1f;
    w.audioS = R(&go.AddComponent<AudioSource>(ShooterSounds::Shared().spray));
    w.audioS->SetPlayOnAwake(false);
    // Looped and not started on awake, so the hiss can last as long as the spraying does and is
    // silent when the weapon appears.
    w.audioS->SetLoop(true);
    return go;
}

// Keeps gravity, so it flies in an arc, unlike the freeze spinner below.
GameObject& BuildGumBomb(Transform* parent) {
    GameObject& root = Root("Boligoma", parent, tags::kBullet, layers::kShots);
    CreateProjectileModel(ToyProjectile::GumBall, &root.transform());
    root.AddComponent<SphereCollider>().SetRadius(0.25f);
    Body(root, 1.f, false);
    root.AddComponent<TL_Boligoma>().explotionPrefab = BurstTemplate(Color(1, 0.5f, 0.8f, 1), 60);
    return root;
}

GameObject& BuildFreezeSpinner(Transform* parent) {
    GameObject& root = Root("Fashion", parent, tags::kBullet, layers::kShots);
    CreateProjectileModel(ToyProjectile::FreezeSpinner, &root.transform());
    root.AddComponent<SphereCollider>().SetRadius(0.3f);
    // The last argument turns gravity off, so the spinner holds a straight line.
    Body(root, 1.f, false, false);
    root.AddComponent<TL_Fashion>().explotionPrefab = BurstTemplate(Color(0.5f, 0.9f, 1, 1), 60);
    return root;
}

}  // namespace

// The lambda copies colour and count, as the template is kept and run long after this call
// returns. The plane's burst in the scenery builds on this tree and adds a sound to it.
Template BurstTemplate(Color color, int count) {
    return Template{"Explotion", [color, count](Transform* parent) -> GameObject& {
                        GameObject& go = GameObject::Create("Explotion", parent);
                        Burst(go, color, count, 4.f, 0.7f);
                        return go;
                    }};
}

// Gives the builder for one kind; nothing is created until the spawner runs it. Bear and Jijo need
// no more than their build function, while the raptor and Rex also get the grey material for their
// death.
Template MonsterTemplate(ToyMonster kind) {
    switch (kind) {
    case ToyMonster::Bear: return Template{"Bear", [](Transform* p) -> GameObject& { return BuildWalker<TL_Bear>(p, ToyMonster::Bear, "Bear"); }};
    case ToyMonster::Raptor:
        return Template{"Raptor", [](Transform* p) -> GameObject& {
                            GameObject& go = BuildWalker<TL_Raptor>(p, ToyMonster::Raptor, "Raptor");
                            auto* raptor = go.GetComponent<TL_Raptor>();
                            // A raptor without a "Body" part keeps this field unset; the rest of
                            // it is built as usual.
                            if (Transform* body = go.transform().Find("MonsterModel/Body")) raptor->meshToChangeMat = R(body->gameObject().GetComponent<MeshRenderer>());
                            // Made inside the builder, so each raptor has a material of its own
                            // and recolouring one leaves the others alone.
                            raptor->EnemyDeadMat = Material::Make(Material::kDefaultShader, "RaptorDead");
                            raptor->EnemyDeadMat->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
                            return go;
                        }};
    case ToyMonster::Rex:
        return Template{"Rex", [](Transform* p) -> GameObject& {
                            GameObject& go = BuildWalker<TL_Rex>(p, ToyMonster::Rex, "Rex");
                            auto* rex = go.GetComponent<TL_Rex>();
                            rex->EnemyDeadMat = Material::Make(Material::kDefaultShader, "RexDead");
                            rex->EnemyDeadMat->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
                            return go;
                        }};
    case ToyMonster::Jijo: return Template{"Jijo", BuildJijo};
    }
    // A value outside the enum gives an empty template with no builder.
    return {};
}

// The player's weaponPrefab takes this list as it is, with the pistol first, so its order sets
// each weapon's index there.
std::vector<Template> WeaponTemplates() {
    return {Template{"Pistol", BuildPistol}, Template{"ArmaSticker", BuildStickerGun}, Template{"LanzaPuntas", BuildLauncher},
            Template{"Aero", BuildAirbrush}};
}

Template GumBombTemplate() { return Template{"Boligoma", BuildGumBomb}; }
Template FreezeSpinnerTemplate() { return Template{"Fashion", BuildFreezeSpinner}; }

}  // namespace pombo::reziziv
