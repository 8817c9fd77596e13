// The volcano scene. The two stages are world objects side by side in time: the tablet stage
// (tabletsPart) with its falling tablets and the mouth trigger, and the volcano stage (volcanoPart)
// with the paintable 3D volcano, its buttons and the thermometer on a canvas that travels with it.
// The character stands in front of both; the final messages and the shared menus sit on screen
// canvases above everything.
#include "chemistry/scene/volcan_scene.h"

#include <string>

#include "chemistry/common/experiment_menu_kit.h"
#include "chemistry/volcano/vol_analytics.h"
#include "chemistry/volcano/vol_explode.h"
#include "chemistry/volcano/vol_main.h"
#include "chemistry/volcano/vol_move_game.h"
#include "chemistry/volcano/vol_pastilla.h"
#include "chemistry/volcano/vol_sound_manager.h"
#include "chemistry/volcano/vol_ui_manager.h"
#include "chemistry/volcano/vol_volcan_change.h"
#include "chemistry/volcano/volcan_animations.h"
#include "chemistry/volcano/volcan_art.h"
#include "chemistry/volcano/volcan_lava_look.h"
#include "chemistry/volcano/volcan_mesh.h"
#include "chemistry/volcano/volcan_painter.h"
#include "chemistry/volcano/volcan_sounds.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/camera_shaker.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/paint/paint_canvas.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "ui/kit/scene_kit.h"
#include "services/check_time_game.h"

namespace pombo {

using namespace vexa;
using kit::Place;
using Tuning = VolcanSceneTuning;

namespace {

Color P(Rgba8 c) { return kit::FromPalette(c); }

// The finish screen's words by ending: a weak eruption, a good one, a burnt volcano.
const std::vector<std::string> kEndingTitles = {"¡Buen intento! Dale más calor", "", "¡Uy, se quemó! Prueba otra vez"};

// Sorting orders of the world: back to front.
struct Order {
    static constexpr int kSky = -10;
    static constexpr int kGround = -5;
    static constexpr int kStage = 1;
    static constexpr int kTablets = 3;
    static constexpr int kParticles = 4;
    // The character's mouths, soot and smoke are drawn one step higher, at 7, so keep that step
    // free below kWorldCanvas when adding a layer.
    static constexpr int kCharacter = 6;
    static constexpr int kWorldCanvas = 10;
};

// Turns a live object into the checked reference that component fields and button callbacks hold;
// those callbacks test it before use. The object must be an lvalue, since its address is taken.
template <class T>
Ref<T> R(T& t) {
    return Ref<T>(&t);
}

// Calls a component's operation if it is still there.
template <class T>
std::function<void()> Call(T& target, void (T::*op)()) {
    // The callback captures a Ref and looks it up again at each press, so a button that outlives
    // its target does nothing instead of calling through a stale address.
    return [ref = Ref<T>(&target), op] {
        if (T* t = ref.get()) (t->*op)();
    };
}

// A button's action after the click sound.
std::function<void()> WithClick(Vol_SoundManager& sounds, std::function<void()> action) {
    // The action sits outside the check on purpose: if the sound manager has gone, the click is
    // lost but the button still does its work.
    return [s = Ref<Vol_SoundManager>(&sounds), action = std::move(action)] {
        if (Vol_SoundManager* m = s.get()) m->Click();
        action();
    };
}

// The drawn size in world units is the texture's pixels divided by pixelsPerUnit, so a 450 pixel
// shelf at the default 100 is 4.5 units wide. Colliders set up elsewhere rely on that ratio to
// match their pictures.
GameObject& SpriteObject(Transform* parent, const std::string& name, const TexturePtr& texture, Vec3 localPosition, int order,
                         float pixelsPerUnit = 100.f) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(localPosition);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.sprite = volcan_art::SpriteFor(texture, pixelsPerUnit);
    r.SetSortingOrder(order);
    return go;
}

// A canvas laid out in reference pixels (one pixel is 0.01 units) that travels with its stage.
GameObject& StageCanvas(Transform& stage, const std::string& name) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &stage);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.sortingOrder = Order::kWorldCanvas;
    // At the 0.01 scale below, 1080 x 1920 covers 10.8 x 19.2 units, the same as the camera's
    // view, so children are placed in pixels measured from the middle of the stage.
    kit::RectOf(go).SetSizeDelta({1080, 1920});
    go.transform().SetLocalPosition({0, 0, -1});
    go.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    return go;
}

// Adds a collider but no Rigidbody2D; in this scene the tablets alone get one. The centre is in
// the parent's local space, so the box moves with its stage or shelf.
GameObject& StaticBox(Transform& parent, const std::string& name, Vec2 localCentre, Vec2 size) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition({localCentre.x, localCentre.y, 0});
    go.AddComponent<BoxCollider2D>().SetSize(size);
    return go;
}

// The object stays at its parent's origin, so the points are read directly in the parent's local
// space.
GameObject& StaticPolygon(Transform& parent, const std::string& name, std::vector<Vec2> points) {
    GameObject& go = GameObject::Create(name, &parent);
    go.AddComponent<PolygonCollider2D>().SetPoints(std::move(points));
    return go;
}

// ---- the managers ----

struct Managers {
    // Plain pointers for use while the scene is being built. What has to last longer is stored in
    // the components as a Ref.
    Vol_Main* main = nullptr;
    Vol_Explode* explode = nullptr;
    Vol_UIManager* ui = nullptr;
    Vol_SoundManager* sounds = nullptr;
};

// Has to run before the stages are built, because their buttons capture the main and sound
// managers and their builders write straight into the managers' fields. Vol_Main and Vol_Explode
// share one game object; the interface, analytics and sound managers each get their own.
Managers BuildManagers() {
    const VolcanSounds& clips = VolcanSounds::Shared();
    Managers m;
    GameObject& mainGo = GameObject::Create("Vol_Main");
    m.main = &mainGo.AddComponent<Vol_Main>();
    m.explode = &mainGo.AddComponent<Vol_Explode>();
    m.ui = &GameObject::Create("Vol_UIManager").AddComponent<Vol_UIManager>();
    GameObject::Create("Vol_Analytics").AddComponent<Vol_Analytics>();

    GameObject& soundGo = GameObject::Create("Vol_SoundManager");
    soundGo.AddComponent<AudioSource>().SetPlayOnAwake(false);
    auto& s = soundGo.AddComponent<Vol_SoundManager>();
    s.click = clips.click;
    s.tablet = clips.tablet;
    s.firstEntryAnim = clips.firstEntryAnim;
    s.numberChange = clips.numberChange;
    s.volcanEntry = clips.volcanEntry;
    s.changeVolcan = clips.changeVolcan;
    s.changleBottle = clips.changleBottle;
    s.volcanPreExplotion = clips.volcanPreExplotion;
    s.volcanScreamExplotion = clips.volcanScreamExplotion;
    s.punchTrack = clips.punchTrack;
    s.volcanAwwExplotion = clips.volcanAwwExplotion;
    s.finalLaugh = clips.finalLaugh;
    s.finalBurn = clips.finalBurn;
    s.trackVolumne = Tuning::kClosingTrackVolume;
    auto& music = GameObject::Create("musicTrack", &soundGo.transform()).AddComponent<AudioSource>(clips.music);
    music.SetLoop(true);
    auto& closing = GameObject::Create("crossfadeTrack", &soundGo.transform()).AddComponent<AudioSource>(clips.closingTrack);
    // The closing track is looped, kept from playing on awake and set to volume 0, so it stays
    // silent until it is both started and turned up. The background music above keeps the defaults
    // for both.
    closing.SetLoop(true);
    closing.SetPlayOnAwake(false);
    closing.SetVolume(0.f);
    s.musicTrack = R(music);
    s.crossfadeTrack = R(closing);
    m.sounds = &s;
    return m;
}

// ---- the world that stays ----

void BuildCameraAndLight() {
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.SetTag(Camera::kMainCameraTag);
    // The camera looks along positive z, so a smaller z is nearer: the sky lies at 20, the stage
    // canvases at -1 and the eruption at -1.5. Nothing visible may go to -10 or beyond.
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.orthographic = true;
    // The orthographic size is half the view's height: 9.6 gives 19.2 units, and 10.8 across on a
    // 9:16 screen. The walls, the sky and the canvas scale are all worked out from this.
    cam.orthographicSize = Tuning::kCameraSize;
    cam.backgroundColor = Color::FromRgba8(Rgba8::FromHex(0xBFE6FFFF));
    auto& shaker = camGo.AddComponent<CameraShaker>();
    // The influences multiply the magnitude of a shake: at magnitude 10 the camera moves by up to
    // about 0.04 x 10 = 0.4 units and rolls by about 0.25 x 10 = 2.5 degrees. The z move and the x
    // and y turns are zero, so the view stays flat.
    shaker.defaultPositionInfluence = Tuning::kShakePositionInfluence;
    shaker.defaultRotationInfluence = Tuning::kShakeRotationInfluence;

    GameObject& lightGo = GameObject::Create("Directional Light");
    lightGo.transform().SetEulerAngles({35, 25, 0});
    lightGo.AddComponent<Light>().intensity = 0.8f;

    GradientShape sky;
    // A gradient needs little detail, so the texture is small and stretched: 108 x 192 pixels at
    // 10 pixels per unit fill 10.8 x 19.2 units, the whole view.
    sky.width = 108;
    sky.height = 192;
    sky.from = Rgba8::FromHex(0x8FD3FFFF);
    sky.to = palette::kBackground;
    SpriteObject(nullptr, "Sky", ProceduralCache::Shared().Get(sky), {0, 0, 20}, Order::kSky, 10.f);
}

// The root carries the Animator and the position, while the pictures hang below it, with the face
// parts as children of the body so that they follow it. The returned Animator is shared by
// Vol_Main and Vol_Explode.
Animator& BuildCharacter() {
    GameObject& root = GameObject::Create("monito");
    root.transform().SetPosition(Tuning::kCharacterPosition);
    constexpr float kPpu = 200.f;
    GameObject& body = SpriteObject(&root.transform(), "Body", volcan_art::Character(volcan_art::CharacterPart::Body), {0, 0, 0},
                                    Order::kCharacter, kPpu);
    using Part = volcan_art::CharacterPart;
    const std::pair<const char*, Part> parts[] = {{"SmileMouth", Part::SmileMouth}, {"SurpriseMouth", Part::SurpriseMouth},
                                                  {"SadMouth", Part::SadMouth},     {"Soot", Part::Soot},
                                                  {"Smoke", Part::Smoke}};
    // Each part is lifted by one sorting order and 0.01 in z so that it lies over the body. The
    // smile alone starts active, which gives the character one mouth from the start.
    for (const auto& [name, part] : parts)
        SpriteObject(&body.transform(), name, volcan_art::Character(part), {0, 0, -0.01f}, Order::kCharacter + 1, kPpu)
            .SetActive(std::string(name) == "SmileMouth");
    return root.AddComponent<Animator>(volcan_anim::Character());
}

// ---- the tablet stage ----

struct TabletStage {
    // Handles passed back to BuildVolcanScene, which stores them in the managers as Refs once the
    // stage is complete.
    GameObject* part = nullptr;
    GameObject* continueButton = nullptr;
    Animator* counter = nullptr;
    Image* number = nullptr;
    GameObject* title = nullptr;
};

void BuildStageVolcano(Transform& stage) {
    const Vec2 size = Tuning::kStageVolcanoSize;
    GameObject& volcano = SpriteObject(&stage, "VolcanTablet",
                                       volcan_art::StageVolcano(static_cast<int>(size.x * 100), static_cast<int>(size.y * 100)),
                                       Tuning::kStageVolcano, Order::kStage);
    Transform& v = volcano.transform();
    const float hw = size.x / 2, hh = size.y / 2;
    // The cone's two flanks, leaving a shaft down the middle that ends in the crater's floor.
    constexpr float kShaft = 0.96f;
    // For the 6.4 x 4.8 volcano, hw is 3.2, hh is 2.4, rimY is 2.256 and rimX is 0.896. As rimX is
    // a little less than kShaft, the rim leans 0.064 over the shaft on each side and leaves an
    // opening about 1.79 wide for tablets 0.8 long.
    const float rimY = hh * 0.94f, rimX = size.x * 0.14f;
    // The two outlines mirror each other and both run counter-clockwise. The corner 0.2 below the
    // rim makes them slightly concave, and the long outer edge is the slope on which a tablet that
    // misses the crater lands.
    StaticPolygon(v, "LadoIzquierdo", {{-hw, -hh}, {-kShaft, -hh}, {-kShaft, rimY - 0.2f}, {-rimX, rimY}});
    StaticPolygon(v, "LadoDerecho", {{kShaft, -hh}, {hw, -hh}, {rimX, rimY}, {kShaft, rimY - 0.2f}});
    constexpr float kFloorY = 0.4f;
    // The centre is lowered by half the thickness so that the top face lies exactly at kFloorY:
    // the box runs from 0.1 to 0.4 and spans the shaft from flank to flank.
    StaticBox(v, "FondoCrater", {0, kFloorY - 0.15f}, {kShaft * 2, 0.3f});
    // The mouth fills the shaft from its floor to 0.35 above the rim. With the numbers above it is
    // 2.206 tall around y = 1.503, so it runs from 0.4 to 2.606 and a tablet meets it just before
    // passing the rim.
    GameObject& mouth = StaticBox(v, "VolcanMouth", {0, (kFloorY + rimY + 0.35f) / 2}, {kShaft * 2, rimY + 0.35f - kFloorY});
    mouth.SetTag(Vol_Pastilla::kMouthTag);
    // As a trigger it reports contact without blocking, so tablets drop through it to the crater
    // floor. A solid box here would plug the mouth.
    mouth.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
}

void BuildShelvesAndWalls(Transform& stage) {
    struct ShelfSpec {
        const char* name;
        Vec2 centre;
        float width;
    };
    // The left shelf runs from x = -5.2 to -0.7 and the right one from 1.2 to 5.2. BuildTablets
    // picks its starting columns to fall inside these spans, so move the two together.
    for (const ShelfSpec& s : {ShelfSpec{"RepisaIzquierda", {-2.95f, 1.6f}, 4.5f}, ShelfSpec{"RepisaDerecha", {3.2f, 3.6f}, 4.f}}) {
        GameObject& shelf = SpriteObject(&stage, s.name, volcan_art::Shelf(static_cast<int>(s.width * 100), 30),
                                         {s.centre.x, s.centre.y, 0}, Order::kStage);
        shelf.AddComponent<BoxCollider2D>().SetSize({s.width, 0.3f});
        // Low lips at both ends, so a bouncing tablet stays on its shelf until a finger takes it.
        for (float side : {-1.f, 1.f})
            StaticBox(shelf.transform(), side < 0 ? "BordeIzquierdo" : "BordeDerecho", {side * (s.width / 2 - 0.05f), 0.3f}, {0.1f, 0.5f});
    }
    // 1200 x 480 pixels make 12 x 4.8 units, the size of the collider below. Centred at y = -7.4
    // its top is at -5, which is also the foot of the stage volcano (-2.6 - 2.4).
    GameObject& ground = SpriteObject(&stage, "Suelo", ProceduralCache::Shared().Get(RoundedRectShape{1200, 480, 0, Rgba8::FromHex(0x7BD389FF)}),
                                      {0, -7.4f, 1}, Order::kGround);
    ground.AddComponent<BoxCollider2D>().SetSize({12.f, 4.8f});
    // With a thickness of 0.5, the inner faces stand at x = -5.4 and 5.4, the edges of the view,
    // so tablets stay on screen while the walls themselves are out of sight.
    StaticBox(stage, "ParedIzquierda", {-5.65f, 0}, {0.5f, 20.f});
    StaticBox(stage, "ParedDerecha", {5.65f, 0}, {0.5f, 20.f});
}

void BuildTablets(Transform& stage) {
    // One material is made for all the tablets and given to each collider and each Vol_Pastilla,
    // so its friction and bounce are tuned in a single place.
    auto material = PhysicsMaterial2D::Make("Pastilla", Tuning::kTabletFriction, Tuning::kTabletBounciness);
    // A rounded capsule outline for 0.8 x 0.48 units.
    const std::vector<Vec2> outline{{-0.4f, -0.1f}, {-0.3f, -0.24f}, {0.3f, -0.24f}, {0.4f, -0.1f},
                                    {0.4f, 0.1f},   {0.3f, 0.24f},   {-0.3f, 0.24f}, {-0.4f, 0.1f}};
    int index = 0;
    // Kinds take turns while the first five tablets go left and the other four right. For k = 7
    // the kind is 1 and the slot 2, giving x = 3.6 and y = 8.2. The split at 5 is fixed: with more
    // tablets per kind, right slot 4 would start at x = 5.3, past the end of its shelf.
    for (int k = 0; k < Tuning::kTabletsPerKind * 3; ++k) {
        const int kind = k % 3;
        const bool left = k < 5;
        const int slot = left ? k : k - 5;
        // Each slot starts higher than the one before, by 0.7 on the left and 0.6 on the right, so
        // the tablets land one after another. The highest starts at 8.8, still inside the view's
        // top edge at 9.6.
        const Vec3 start = left ? Vec3(-4.6f + 0.8f * slot, 5.5f + 0.7f * slot, -0.1f) : Vec3(1.9f + 0.85f * slot, 7.f + 0.6f * slot, -0.1f);
        GameObject& tablet = SpriteObject(&stage, "Pastilla" + std::to_string(++index),
                                          volcan_art::Tablet(Tuning::kTabletColors[static_cast<size_t>(kind)]), start,
                                          Order::kTablets, Tuning::kTabletPixelsPerUnit);
        auto& body = tablet.AddComponent<Rigidbody2D>();
        auto& collider = tablet.AddComponent<PolygonCollider2D>();
        collider.SetPoints(outline);
        collider.SetSharedMaterial(material);
        auto& gesture = tablet.AddComponent<TouchGesture>();
        // The tablets carry 2D colliders, so the gesture has to look for them in the 2D physics
        // world.
        gesture.use3D = false;
        auto& pastilla = tablet.AddComponent<Vol_Pastilla>();
        // The kind is an index into Tuning::kTabletColors, which also fills Vol_Main's
        // tabletColors. The sprite and the manager agree on a colour only while both use the same
        // order.
        pastilla.tabletIntcolor = kind;
        pastilla.physicsMat = material;
        pastilla.polyCol = R(collider);
        pastilla.rb = R(body);
    }
}

TabletStage BuildTabletStage(Vol_Main& main, Vol_SoundManager& sounds) {
    TabletStage out;
    GameObject& part = GameObject::Create("tabletsPart");
    out.part = &part;
    Transform& stage = part.transform();
    BuildStageVolcano(stage);
    BuildShelvesAndWalls(stage);
    BuildTablets(stage);
    part.AddComponent<Vol_MoveGame>();
    auto& leaving = part.AddComponent<Animator>(volcan_anim::TabletsLeaving());
    // Disabled so that the leaving animation does not run as soon as the scene opens. Vol_Main
    // holds it as transitionAnim.
    leaving.SetEnabled(false);
    main.transitionAnim = R(leaving);

    GameObject& canvas = StageCanvas(stage, "TabletsCanvas");
    Transform& c = canvas.transform();
    out.title = &kit::Label(c, "Title", Place::Centered({-90, 830}, {860, 170}), "¡Mete 4 pastillas en el volcán!", 58,
                            P(palette::kTextDark));
    GameObject& counter = kit::Rect(c, "tabletCount", Place::Centered({-330, 560}, {250, 250}));
    kit::AddImage(counter, P(palette::kAccent), kit::DiscSprite(250)).raycastTarget = false;
    kit::Label(counter.transform(), "Faltan", Place::Centered({0, 165}, {300, 80}), "Faltan", 52, P(palette::kTextDark));
    GameObject& number = kit::Rect(counter.transform(), "tabletNumber", Place::Centered({0, 0}, {110, 160}));
    out.number = &kit::AddImage(number, Color::White());
    out.number->raycastTarget = false;
    // Digits differ in width, so the picture keeps its proportions inside the 110 x 160 slot
    // instead of being stretched to fill it.
    out.number->preserveAspect = true;
    out.counter = &counter.AddComponent<Animator>(volcan_anim::TabletCounter());

    GameObject& cont = kit::Rect(c, "continueBotton", Place::Centered({180, -760}, {460, 180}));
    kit::TextButton(cont.transform(), "GoToVolcanSelection", Place::Fill(), "¡Listo!", P(palette::kSuccess),
                    WithClick(sounds, Call(main, &Vol_Main::GoToVolcanSelection)), 70);
    // The hidden object is the wrapper, not the button inside it, and the wrapper is what Vol_Main
    // receives as continueBotton. Activating it brings up the whole button.
    cont.SetActive(false);
    out.continueButton = &cont;
    return out;
}

// ---- the volcano stage ----

struct VolcanoStage {
    GameObject* part = nullptr;
    Vol_VolcanChange* change = nullptr;
    VolcanPainter* painter = nullptr;
};

ParticleSystem& Particles(Transform& parent, const std::string& name) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.SetSortingOrder(Order::kParticles);
    // Local simulation makes the particles live in the scaled space of the eruption object, which
    // is how kParticleSpaceScale comes to shrink their motion.
    ps.main.simulationSpace = ParticleSimulationSpace::Local;
    // The object is inactive while the caller sets up the system, so nothing is emitted until it
    // is switched on with its final settings.
    go.SetActive(false);
    return ps;
}

void BuildEruption(Transform& volcanoPart, Vol_Explode& explode) {
    GameObject& eruption = GameObject::Create("Erupcion", &volcanoPart);
    // The crater of the tilted volcano, a little in front of it.
    eruption.transform().SetLocalPosition({Tuning::kVolcanPosition.x, Tuning::kVolcanPosition.y + Tuning::kVolcanScale.y * 0.92f, -1.5f});
    // Speeds are given in this smaller space: the rocks' 8 to 14 become about 2.8 to 4.9 world
    // units per second.
    eruption.transform().SetLocalScale(Vec3(Tuning::kParticleSpaceScale));
    Transform& e = eruption.transform();

    ParticleSystem& column = Particles(e, "particleMainGO");
    column.main.startLifetime = {1.2f, 1.8f};
    column.main.gravityModifier = 0.5f;
    // At 90 particles a second living at most 1.8 seconds, about 162 are alive at once, so the cap
    // of 400 leaves room for a stronger column.
    column.main.maxParticles = 400;
    column.emission.rateOverTime = 90.f;
    column.shape.angle = 14.f;
    column.shape.radius = 0.8f;
    column.sizeOverLifetime.enabled = true;
    // The size shrinks from 0.1 to 0.04 of the starting size over a particle's life, so lava blobs
    // dwindle as they fall.
    column.sizeOverLifetime.from = Tuning::kColumnSizeScale;
    column.sizeOverLifetime.to = Tuning::kColumnSizeScale * 0.4f;

    ParticleSystem& rocks = Particles(e, "rocksPaticleGO");
    rocks.main.looping = false;
    rocks.main.duration = 1.f;
    rocks.main.startLifetime = {1.5f, 2.5f};
    rocks.main.startSpeed = {8.f, 14.f};
    rocks.main.startSize = {0.15f, 0.35f};
    rocks.main.gravityModifier = 1.f;
    // With no steady rate, a single burst of 30 at time zero and no looping, the rocks are thrown
    // once per run of the system. The boom below works the same way with 60.
    rocks.emission.rateOverTime = 0.f;
    rocks.emission.bursts = {{0.f, 30}};
    rocks.shape.angle = 50.f;
    rocks.shape.radius = 0.6f;

    ParticleSystem& boom = Particles(e, "boomPaticleGO");
    boom.main.looping = false;
    boom.main.duration = 1.f;
    boom.main.startLifetime = {0.8f, 1.4f};
    boom.main.startSpeed = {2.f, 4.f};
    boom.main.maxParticles = 120;
    boom.emission.rateOverTime = 0.f;
    boom.emission.bursts = {{0.f, 60}};
    // The boom spreads from a sphere in all directions, while the column and the rocks use an
    // angle, 14 degrees for a narrow jet and 50 for a wide scatter. Its puffs grow from 0.3 to
    // 0.48 of their starting size.
    boom.shape.shapeType = ParticleShapeType::Sphere;
    boom.shape.radius = 1.f;
    boom.sizeOverLifetime.enabled = true;
    boom.sizeOverLifetime.from = Tuning::kBoomSizeScale;
    boom.sizeOverLifetime.to = Tuning::kBoomSizeScale * 1.6f;
    boom.colorOverLifetime.enabled = true;

    // Vol_Explode gets the game objects rather than the particle systems, because the objects are
    // what starts inactive.
    explode.particleMainGO = R(column.gameObject());
    explode.rocksPaticleGO = R(rocks.gameObject());
    explode.boomPaticleGO = R(boom.gameObject());
    auto& roar = eruption.AddComponent<AudioSource>(VolcanSounds::Shared().eruption);
    roar.SetLoop(true);
    roar.SetPlayOnAwake(false);
    explode.audioRef = R(roar);
}

// Mesh, material, collider, paint canvas and model switcher all sit on one object, so the painted
// surface and the visible one are the same mesh. BuildVolcanoStage needs the returned switcher for
// its arrows.
Vol_VolcanChange& BuildVolcan(Transform& volcanoPart) {
    GameObject& volcan = GameObject::Create("Volcan", &volcanoPart);
    volcan.transform().SetLocalPosition(Tuning::kVolcanPosition);
    volcan.transform().SetLocalEulerAngles({Tuning::kVolcanTilt, 0, 0});
    volcan.transform().SetLocalScale(Tuning::kVolcanScale);
    volcan.AddComponent<MeshFilter>().SetMesh(MakeVolcanMesh());
    auto& renderer = volcan.AddComponent<MeshRenderer>();
    renderer.SetSortingOrder(Order::kStage);
    auto material = Material::Make(VolcanLavaShader::kName, "Volcan");
    material->SetColor(Color::Clear());  // the paint starts see-through over the model
    // Model 0 is set by hand so that the volcano is complete before the first change. The texture
    // and the lava mask must come from the same model index, as they do in the arrays filled
    // below.
    material->SetTexture(VolcanLavaShader::kMain, volcan_art::ModelTexture(0));
    material->SetTexture(VolcanLavaShader::kDissolveTexture, volcan_art::LavaMask(0));
    material->SetFloat(VolcanLavaShader::kDissolve, VolcanLavaShader::kNoLava);
    material->SetColor(VolcanLavaShader::kLava, Color::Red());
    renderer.SetSharedMaterial(material);
    volcan.AddComponent<MeshCollider>();
    auto& canvas = volcan.AddComponent<PaintCanvas>();
    canvas.SetTextureSize(Tuning::kPaintTextureSize, Tuning::kPaintTextureSize);
    // The canvas starts as clear as the material's colour above, so the bare model texture shows
    // until a stroke lands.
    canvas.SetBaseColor(Color::Clear());
    auto& change = volcan.AddComponent<Vol_VolcanChange>();
    for (int i = 0; i < Vol_VolcanChange::kModels; ++i) {
        change.volcanTextures[static_cast<size_t>(i)] = volcan_art::ModelTexture(i);
        change.volcanLavaTextures[static_cast<size_t>(i)] = volcan_art::LavaMask(i);
    }
    // The clip is built from the same scale that was set on the transform, so the size it animates
    // agrees with the resting size. Change the scale through the constant to keep the two in step.
    volcan.AddComponent<Animator>(volcan_anim::ModelChange(Tuning::kVolcanScale));
    return change;
}

VolcanPainter& BuildPainter(Transform& volcanoPart) {
    GameObject& go = GameObject::Create("VolcanPainter", &volcanoPart);
    auto& loop = go.AddComponent<AudioSource>(VolcanSounds::Shared().painting);
    loop.SetLoop(true);
    loop.SetPlayOnAwake(false);
    auto& painter = go.AddComponent<VolcanPainter>();
    // The loop runs over the painter's own array but reads kPaintColors, which has three entries,
    // so brushColorsh must not be longer than that. Index i here is also the number that pot i
    // sends through PaintVolcan.
    for (size_t i = 0; i < painter.brushColorsh.size(); ++i) painter.brushColorsh[i] = P(Tuning::kPaintColors[i]);
    painter.brush.scale = Tuning::kBrushScale;
    painter.brush.color = painter.brushColorsh[0];
    painter.useMethodType = Tuning::kUseMethodType;
    painter.minDistanceToSubPaint = Tuning::kMinDistanceToSubPaint;
    painter.audioS = R(loop);
    painter.SetEnabled(false);  // the first paint pot switches it on
    return painter;
}

void BuildThermometer(Transform& canvas, Vol_Main& main, Vol_SoundManager& sounds) {
    GameObject& group = kit::Rect(canvas, "termometerSource", Place::Centered({0, -470}, {900, 300}));
    auto& hum = group.AddComponent<AudioSource>(VolcanSounds::Shared().thermometerHum);
    hum.SetLoop(true);
    // The hum is silenced by its volume alone: unlike the eruption and painting loops, it is not
    // told to stay stopped on awake. The sound manager receives it as termometerSource.
    hum.SetVolume(0.f);
    sounds.termometerSource = R(hum);
    Transform& g = group.transform();
    kit::Label(g, "Temperatura", Place::Centered({0, 110}, {700, 80}), "Temperatura", 56, P(palette::kTextDark));
    GameObject& glass = kit::Rect(g, "Termometro", Place::Centered({0, -30}, {860, 140}));
    kit::AddImage(glass, Color::White(), volcan_art::SpriteFor(volcan_art::ThermometerGlass(860, 140)));
    // The liquid stretches with the glass minus a margin: 860 - 120 by 140 - 56 gives 740 x 84,
    // the size of its texture. The shift of 50 to the right leaves the wider margin on the left.
    GameObject& liquid = kit::Rect(glass.transform(), "temperaturaImg", Place{{0, 0}, {1, 1}, {50, 0}, {-120, -56}});
    auto& fill = kit::AddImage(liquid, main.coldColor, volcan_art::SpriteFor(volcan_art::ThermometerLiquid(740, 84)));
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Starts empty. The fill runs horizontally over the same 740 pixels as the slider, so an equal
    // fraction puts the liquid's edge at the handle's centre.
    fill.SetFillAmount(0.f);
    fill.raycastTarget = false;
    main.temperaturaImg = R(fill);

    // Same width and shift as the liquid, but 140 + 40 = 180 pixels tall, so a finger slightly
    // above or below the glass still lands on it.
    GameObject& sliderGo = kit::Rect(glass.transform(), "temperaturaSlider", Place{{0, 0}, {1, 1}, {50, 0}, {-120, 40}});
    kit::AddImage(sliderGo, Color(1, 1, 1, 0.01f));  // takes the finger
    auto& slider = sliderGo.AddComponent<Slider>();
    slider.minValue = Tuning::kSliderMin;
    slider.maxValue = Tuning::kSliderMax;
    GameObject& handleArea = kit::Rect(sliderGo.transform(), "HandleArea", Place::Fill());
    GameObject& handle = kit::Rect(handleArea.transform(), "Handle", Place::Centered({0, 0}, {120, -60}));
    // The anchors turn the centred handle into one that hangs on the left edge and stretches
    // vertically. Its height becomes 180 - 60 = 120, equal to its width, which keeps the disc
    // round.
    kit::RectOf(handle).SetAnchors({0, 0}, {0, 1});
    // The handle takes touches itself (they reach the slider above it): at either end half of it lies
    // outside the slider's own rectangle.
    kit::AddImage(handle, P(palette::kSecondary), kit::DiscSprite(120));
    slider.handleRect = Ref<RectTransform>(&kit::RectOf(handle));
    // The new value is ignored because TermometerValue takes no argument; Vol_Main is given the
    // slider itself just below. The reference is checked since the slider may still report after
    // the manager has gone.
    slider.onValueChanged.AddListener([m = R(main)](float) {
        if (m) m->TermometerValue();
    });
    main.temperaturaSlider = R(slider);

    // Inside the thermometer's group, so it goes when the eruption switches the thermometer off.
    kit::TextButton(g, "FinishChangeTemp", Place::Centered({200, -290}, {480, 180}), "¡Erupción!", P(palette::kDanger),
                    WithClick(sounds, Call(main, &Vol_Main::FinishChangeTemp)), 68);
}

// The volcano has to exist before the arrows, which bind to out.change, and the canvas before the
// controls placed on it. Besides returning its parts, this fills fields of Vol_Main, Vol_Explode,
// Vol_UIManager and the sound manager directly.
VolcanoStage BuildVolcanoStage(Vol_Main& main, Vol_Explode& explode, Vol_UIManager& ui, Vol_SoundManager& sounds) {
    VolcanoStage out;
    GameObject& part = GameObject::Create("volcanoPart");
    part.transform().SetPosition({Tuning::kVolcanoPartStartX, 0, 0});
    out.part = &part;
    Transform& stage = part.transform();
    SpriteObject(&stage, "Suelo", ProceduralCache::Shared().Get(RoundedRectShape{1400, 660, 0, Rgba8::FromHex(0x7BD389FF)}),
                 {0, -6.3f, 4}, Order::kGround);
    out.change = &BuildVolcan(stage);
    BuildEruption(stage, explode);
    out.painter = &BuildPainter(stage);
    auto& slide = part.AddComponent<Vol_MoveGame>();
    part.AddComponent<Animator>(volcan_anim::VolcanoArriving());

    GameObject& canvas = StageCanvas(stage, "VolcanoCanvas");
    // Half a title and half a button mid-slide read as broken: the controls come when the stage is in place.
    slide.showWhenInPlace = R(canvas);
    Transform& c = canvas.transform();
    // The list gathers what belongs to choosing and painting: this title, the pots and the two
    // arrows. The thermometer is left out and stays a group of its own.
    main.paintStageControls.push_back(
        R(kit::Label(c, "Title", Place::Centered({-90, 830}, {860, 170}), "¡Elige tu volcán y píntalo!", 58, P(palette::kTextDark))));
    for (int i = 0; i < Vol_Main::kPaintPots; ++i) {
        const auto k = static_cast<size_t>(i);
        // Both pictures of a pot are stored under its index. The image starts with the paintCover
        // one, so no pot looks chosen at first.
        main.paintCover[k] = volcan_art::SpriteFor(volcan_art::PaintPot(Tuning::kPaintColors[k], false));
        main.paintNoCover[k] = volcan_art::SpriteFor(volcan_art::PaintPot(Tuning::kPaintColors[k], true));
        GameObject& pot = kit::Rect(c, "PaintVolcan(" + std::to_string(i) + ")", Place::Centered({-300.f + 300.f * i, 620}, {220, 220}));
        auto& image = kit::AddImage(pot, Color::White(), main.paintCover[k]);
        // A pot has its own sound, so it does not go through WithClick. The two references are
        // checked separately, and i is copied so that each pot keeps its own number.
        kit::AddButton(pot, [m = R(main), s = R(sounds), i] {
            if (s) s->ChangleBottle();
            if (m) m->PaintVolcan(i);
        });
        main.paintColors[k] = R(image);
        main.paintStageControls.push_back(R(pot));
        // Vol_UIManager gets the image itself, while paintStageControls gets the whole object. For
        // the arrows below, that image is the disc and not the icon on top.
        ui.alphaImg.push_back(R(image));
    }
    struct Arrow {
        const char* name;
        float x;
        Icon icon;
        // Holding the operation as a member pointer lets one loop build both arrows, with Call
        // binding it to the switcher.
        void (Vol_VolcanChange::*op)();
    };
    for (const Arrow& a : {Arrow{"PrevTexture", -440, Icon::Back, &Vol_VolcanChange::PrevTexture},
                           Arrow{"NextTexture", 440, Icon::Play, &Vol_VolcanChange::NextTexture}}) {
        GameObject& arrow = kit::Rect(c, a.name, Place::Centered({a.x, -20}, {170, 170}));
        auto& image = kit::AddImage(arrow, P(palette::kPrimary), kit::DiscSprite(170));
        kit::AddButton(arrow, Call(*out.change, a.op));
        GameObject& icon = kit::Rect(arrow.transform(), "Icon", Place{{0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0}});
        kit::AddImage(icon, Color::White(), kit::IconSprite(a.icon, 128)).raycastTarget = false;
        main.paintStageControls.push_back(R(arrow));
        ui.alphaImg.push_back(R(image));
    }
    BuildThermometer(c, main, sounds);
    // Switched off last, once everything inside is built and wired, so the scene opens on the
    // tablet stage alone. Vol_Main gets this object as volcanoPart.
    part.SetActive(false);
    return out;
}

// ---- the screens above ----

void BuildFinalMessages(Vol_UIManager& ui) {
    // Above the shared finish screen, which comes up while the message is still being read.
    GameObject& canvas = kit::Canvas("VolcanCanvas", kExperimentMenusSortingOrder + 1);
    const char* texts[] = {
        "¡Uy! La erupción fue muy débil. Sube la temperatura la próxima vez.",
        "¡Qué erupción tan divertida! ¡Lo hiciste muy bien!",
        "¡Demasiado caliente! ¡Quedé todo quemado!",
    };
    // The index is the ending, in the same order as kEndingTitles: 0 weak, 1 good, 2 burnt. The
    // loop follows the size of finalMessages, so a further ending needs a text here as well.
    for (size_t i = 0; i < ui.finalMessages.size(); ++i) {
        GameObject& bubble = kit::Rect(canvas.transform(), "finalMessages" + std::to_string(i), Place::At({0.5f, 0}, {60, 620}, {900, 420}));
        kit::AddImage(bubble, Color::White(), volcan_art::SpriteFor(volcan_art::SpeechBubble(900, 420))).raycastTarget = false;
        kit::Label(bubble.transform(), "Message", Place{{0, 0.2f}, {1, 1}, {0, 0}, {-80, -40}}, texts[i], 58, P(palette::kTextDark));
        // All the bubbles share one place on the screen, so they start hidden, and showing two at
        // once would overlap them.
        bubble.SetActive(false);
        ui.finalMessages[i] = R(bubble);
    }
}

}  // namespace

// The order carries the wiring: effect, managers, colours, character, stages, then messages and
// menus. Each step uses what earlier ones made, and the managers get their last references at the
// end.
void BuildVolcanScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();  // reports the play time when the scene goes
    // Comes before the volcano is built, because BuildVolcan makes its material by this effect's
    // name.
    RegisterVolcanLavaEffect();
    BuildCameraAndLight();
    Managers m = BuildManagers();
    Vol_Main& main = *m.main;
    // kTabletColors has three entries, so tabletColors must not be longer than that.
    for (size_t k = 0; k < main.tabletColors.size(); ++k) main.tabletColors[k] = P(Tuning::kTabletColors[k]);
    // Must be set before BuildVolcanoStage: the thermometer copies coldColor into its liquid while
    // it is being built, and a later change here would not reach it.
    main.coldColor = P(palette::kPrimary);
    main.warmColor = P(palette::kDanger);

    Animator& character = BuildCharacter();
    main.monito = R(character);
    m.explode->monito = R(character);

    TabletStage tablets = BuildTabletStage(main, *m.sounds);
    main.tabletsPart = R(*tablets.part);
    main.continueBotton = R(*tablets.continueButton);
    m.ui->tabletCount = R(*tablets.counter);
    m.ui->tabletNumber = R(*tablets.number);
    m.ui->tabletsTitle = R(*tablets.title);
    // Sprite i shows the digit i + 1, so the picture for n tablets left is at index n - 1. There
    // is no picture for zero.
    for (int i = 0; i < Vol_UIManager::kTabletsToFill; ++i)
        m.ui->spriteNumbers[static_cast<size_t>(i)] = volcan_art::SpriteFor(volcan_art::Digit(i + 1, 150));
    // The counter opens on the highest digit, the full number of tablets still to drop, before any
    // has fallen in.
    tablets.number->sprite = m.ui->spriteNumbers[Vol_UIManager::kTabletsToFill - 1];

    // Runs after the colours and the tablet stage are in place. The painter and the switcher it
    // returns are handed to Vol_Main and Vol_Explode next.
    VolcanoStage volcano = BuildVolcanoStage(main, *m.explode, *m.ui, *m.sounds);
    main.volcanoPart = R(*volcano.part);
    main.painter = R(*volcano.painter);
    m.explode->lavaScript = R(*volcano.change);
    m.explode->uiManager = R(*m.ui);

    BuildFinalMessages(*m.ui);
    // The kit receives the interface manager, the ending titles and the click sound, and the two
    // screens it returns are stored back in that same manager, which can then reach them.
    ExperimentMenus menus = BuildExperimentMenus(*m.ui, {"finishUIGO", "menuUI", "¡Lo lograste!", kEndingTitles}, Call(*m.sounds, &Vol_SoundManager::Click));
    m.ui->finishUIGO = R(*menus.finishScreen);
    m.ui->menuUI = R(*menus.menu);
}

}  // namespace pombo
