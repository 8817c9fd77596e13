// "Assets/Scenes/Chemistry/LavaLamp.vexa": a lamp on a table, a young scientist beside it, the water
// and oil buttons, the colour pots and pipette, three tablets, and the lava.
#include <algorithm>
#include <cmath>

#include "chemistry/scene/chemistry_scenes.h"
#include "chemistry/lavalamp/lava_lamp_art.h"
#include "chemistry/lavalamp/lava_lamp_looks.h"
#include "chemistry/lavalamp/lava_lamp_sounds.h"
#include "chemistry/lavalamp/lava_lamp_tuning.h"
#include "chemistry/lavalamp/ll_analytics.h"
#include "chemistry/lavalamp/ll_anim_moves.h"
#include "chemistry/lavalamp/ll_color.h"
#include "chemistry/lavalamp/ll_drop.h"
#include "chemistry/lavalamp/ll_main.h"
#include "chemistry/lavalamp/ll_obj_movements.h"
#include "chemistry/lavalamp/ll_pastilla.h"
#include "chemistry/lavalamp/ll_pipeta.h"
#include "chemistry/lavalamp/ll_pipeta_collider.h"
#include "chemistry/lavalamp/ll_sound_manager.h"
#include "chemistry/lavalamp/ll_ui_manager.h"
#include "chemistry/lavalamp/ll_water.h"
#include "chemistry/lavalamp/ll_water_oil.h"
#include "chemistry/common/chemistry_art.h"
#include "chemistry/common/experiment_menu_kit.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/primitives.h"
#include "engine/render/procedural.h"
#include "engine/render/sprite_renderer.h"
#include "ui/kit/scene_kit.h"
#include "ui/wobble/scaling_anim.h"
#include "services/check_time_game.h"

namespace pombo {

using namespace vexa;
using kit::Place;
using lavalamp::LavaLampTuning;
using T = LavaLampTuning;

namespace {

// Draw order of the world, back to front.
namespace Order {
// Tablets and drops sit between the liquids and the glass, so they show through it, and the table
// covers the foot of the lamp. Pots and kid share 9, and the kid's head, at kKid + 1, shares 10
// with the pipette; keep that in mind when inserting a layer.
constexpr int kWall = -100, kOil = 0, kWater = 1, kLava = 2, kDrop = 3, kTablet = 4, kBubbles = 5, kGlass = 6,
              kLampBase = 7, kTable = 8, kPot = 9, kKid = 9, kPipette = 10, kSparkles = 11;
}

Color P(Rgba8 c) { return kit::FromPalette(c); }

// Position is local to the parent, or to the world when parent is null. Many callers pass a z as
// well, but the draw order is set separately through the sorting order.
GameObject& SpriteObject(const std::string& name, Transform* parent, const TexturePtr& picture, Vec3 position, int order) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(position);
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.sprite = chemistry::SpriteOf(picture);
    sprite.SetSortingOrder(order);
    return go;
}

// "0 de 10" in the lower part of a pour button, its name moved up to make room.
Text& PortionCounter(GameObject& button) {
    if (Transform* name = button.transform().Find("Label")) kit::RectOf(name->gameObject()).SetAnchoredPosition({0, 35});
    // The count starts empty and borrows the colour of the button's name. BuildScreens hands the
    // returned text to LL_WaterOil as waterCount or oilCount.
    GameObject& count = kit::Label(button.transform(), "Count", Place::At({0.5f, 0}, {0, 55}, {360, 70}), "", 44,
                                   button.transform().Find("Label")->gameObject().GetComponent<Text>()->color);
    return *count.GetComponent<Text>();
}

// The box gets a collider but no Rigidbody2D and no picture. It is a solid wall or floor unless
// the caller makes it a trigger, as Solutions does with LampInside.
GameObject& StaticBox(const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({centre.x, centre.y, 0});
    go.AddComponent<BoxCollider2D>().SetSize(size);
    return go;
}

// Shows or hides an object anywhere in the scene at the clip's key times (the transition animation
// moves between screens as well as world objects).
class SceneObjectActiveTrack : public AnimationTrack {
public:
    // The base class gets an empty path because the track works on object_ and not on a child of
    // the animated object.
    SceneObjectActiveTrack(Ref<GameObject> object, TrackKeys<bool> keys)
        : AnimationTrack(""), object_(object), keys_(std::move(keys)) {
        // Apply scans for the last key that is due, so the keys must be in time order. The stable
        // sort keeps keys of equal time as listed, which lets the later one win.
        std::stable_sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    // The state is worked out from the time alone, so a long frame that jumps over a key still
    // ends up right. With a single key {0.3, true}, time 0.2 finds nothing due and leaves the
    // object as it is, while 0.35 switches it on.
    void Apply(GameObject&, float time) const override {
        GameObject* go = object_.get();
        const TrackKey<bool>* due = nullptr;
        for (const auto& key : keys_)
            if (key.time <= time) due = &key;
        // An object that has been destroyed is skipped, and SetActive is called only on a real
        // change, not on every frame after the key.
        if (go && due && go->activeSelf() != due->value) go->SetActive(due->value);
    }

private:
    Ref<GameObject> object_;
    TrackKeys<bool> keys_;
};

// Adds a track with one key, so the object keeps whatever state it had until that time. Each call
// makes its own track, and one clip can switch many objects at different times.
void Switch(AnimationClip& clip, GameObject* object, float time, bool active) {
    clip.AddTrack(std::make_unique<SceneObjectActiveTrack>(Ref<GameObject>(object), TrackKeys<bool>{{time, active}}));
}

// What BuildScreens makes and StageTransitions switches. Every pointer must be filled before
// StageTransitions runs; the tracks then keep Refs, so the struct itself can go when the scene is
// built.
struct Screens {
    GameObject* solutionsHint = nullptr;
    GameObject* colorHint = nullptr;
    GameObject* tabletsHint = nullptr;
    GameObject* waterButton = nullptr;
    GameObject* oilButton = nullptr;
    GameObject* continueToColor = nullptr;
    GameObject* continueToTablets = nullptr;
    GameObject* pots = nullptr;
};

// Builds the path First, ColorStage, Second, TabletStage. First moves on to ColorStage by itself,
// the "Second" trigger starts the next transition, and that one ends in TabletStage, where the
// controller stays.
AnimatorControllerPtr StageTransitions(const Screens& s) {
    auto first = std::make_shared<AnimationClip>("First", 1.4f);
    for (GameObject* go : {s.solutionsHint, s.waterButton, s.oilButton, s.continueToColor}) Switch(*first, go, 0.f, false);
    Switch(*first, s.colorHint, 0.f, true);
    Switch(*first, s.pots, 0.3f, true);
    // The button appears at 1.4, the very end of the clip, after the pots and the move. Keep the
    // clip at least this long, or the key may not come due.
    Switch(*first, s.continueToTablets, 1.4f, true);
    // The event carries only a method name. StageMoves puts LL_AnimMoves on the same object as
    // this Animator, with the pipette and tablets it moves, so the name has to match on both
    // sides.
    first->AddEvent(0.1f, "FirstMove");

    auto second = std::make_shared<AnimationClip>("Second", 1.2f);
    for (GameObject* go : {s.colorHint, s.continueToTablets}) Switch(*second, go, 0.f, false);
    Switch(*second, s.tabletsHint, 0.f, true);
    // The pots stay visible for 0.4 seconds, past the SecondMove event at 0.1, before they are
    // switched off.
    Switch(*second, s.pots, 0.4f, false);
    second->AddEvent(0.1f, "SecondMove");

    // An empty clip shared by both resting states. It has no tracks, so nothing is switched while
    // the player works through a stage.
    auto hold = std::make_shared<AnimationClip>("Hold", 1.f, WrapMode::ClampForever);
    auto c = std::make_shared<AnimatorController>("LavaLampStages");
    c->AddTrigger("Second");
    c->AddState("First", first).SetNextState("ColorStage");
    c->AddState("ColorStage", hold);
    c->AddState("Second", second).SetNextState("TabletStage");
    c->AddState("TabletStage", hold);
    // The transition can start from any state, but not from Second itself, so a repeated trigger
    // does not restart the clip halfway.
    c->AddAnyStateTransition("Second").WhenTrigger("Second").CanTransitionToSelf(false);
    return c;
}

// All clips move the child named "Figure" and leave the object carrying the Animator alone.
// YoungScientist must give the child exactly this name, and the keys are offsets from its resting
// place at zero.
AnimatorControllerPtr KidReactions() {
    const std::string figure = "Figure";
    auto idle = std::make_shared<AnimationClip>("Idle", 1.6f, WrapMode::Loop);
    // The body widens as it shrinks: 1.03 times 0.97 is about 1, so the figure seems to breathe
    // without changing size. The first and last keys are equal, which hides the seam of the loop.
    idle->AnimateScale(figure, {{0, {1, 1, 1}}, {0.8f, {1.03f, 0.97f, 1}}, {1.6f, {1, 1, 1}}});
    auto jump = std::make_shared<AnimationClip>("Jump", 0.8f);
    // The leap peaks at 0.8 and lands at 0.6 seconds, then a small bounce of 0.15 follows. It ends
    // at zero, so Idle takes over without a jump in position.
    jump->AnimatePosition(figure, {{0, {0, 0, 0}}, {0.3f, {0, 0.8f, 0}}, {0.6f, {0, 0, 0}}, {0.7f, {0, 0.15f, 0}}, {0.8f, {0, 0, 0}}});
    auto wiggle = std::make_shared<AnimationClip>("Wiggle", 0.9f);
    wiggle->AnimateEulerAngles(figure, {{0, {0, 0, 0}}, {0.2f, {0, 0, 12}}, {0.45f, {0, 0, -12}}, {0.7f, {0, 0, 8}}, {0.9f, {0, 0, 0}}});
    auto cheer = std::make_shared<AnimationClip>("Cheer", 0.6f, WrapMode::Loop);
    cheer->AnimatePosition(figure, {{0, {0, 0, 0}}, {0.3f, {0, 0.5f, 0}}, {0.6f, {0, 0, 0}}});
    cheer->AnimateScale(figure, {{0, {1.05f, 0.95f, 1}}, {0.3f, {0.95f, 1.08f, 1}}, {0.6f, {1.05f, 0.95f, 1}}});

    auto c = std::make_shared<AnimatorController>("LavaLampKid");
    for (const char* t : {"First", "Second", "Third"}) c->AddTrigger(t);
    c->AddState("Idle", idle);
    c->AddState("First", jump).SetNextState("Idle");
    c->AddState("Second", wiggle).SetNextState("Idle");
    // Third has no next state, unlike First and Second, so the cheer loops on instead of falling
    // back to Idle.
    c->AddState("Third", cheer);
    // States and triggers share their names, so one string serves as both the target and the
    // condition.
    for (const char* t : {"First", "Second", "Third"}) c->AddAnyStateTransition(t).WhenTrigger(t).CanTransitionToSelf(false);
    return c;
}

// Returns a recipe, not a drop: the function inside builds a new drop each time the template is
// used. name is captured as a bare pointer, so it must be a string literal or something that lives
// as long.
Template DropTemplate(const char* name, Rgba8 color) {
    return {name, [name, color](Transform* parent) -> GameObject& {
                GameObject& drop = GameObject::Create(name, parent);
                drop.AddComponent<LL_Drop>();
                SpriteObject("Look", &drop.transform(), lavalamp::DropPicture(color), {0, 0, 0}, Order::kDrop);
                auto clip = std::make_shared<AnimationClip>("Pour", T::kDropSeconds);
                // The empty path moves the drop's own object, while the scale keys work on the
                // child "Look". The drop starts at 0.6 of its size, is stretched to 1.2 in height
                // at 80 percent of the fall, and is squashed to 1.3 by 0.3 on landing.
                clip->AnimatePosition("", {{0, T::kDropStart}, {T::kDropSeconds, T::kDropEnd}});
                clip->AnimateScale("Look", {{0, {0.6f, 0.6f, 1}}, {T::kDropSeconds * 0.8f, {1, 1.2f, 1}}, {T::kDropSeconds, {1.3f, 0.3f, 1}}});
                // "Bye" fires at the end of the fall. LL_Drop sits beside the Animator on the same
                // object, so the name and the component belong together.
                clip->AddEvent(T::kDropSeconds, "Bye");
                drop.AddComponent<Animator>().PlayClip(clip);
                // Places the drop at the start of its path right away, so that it is not left at
                // the origin before the clip is first applied.
                drop.transform().SetPosition(T::kDropStart);
                return drop;
            }};
}

// The shared base for sparkles, lava bubbles and tablet fizz. Particles live 1.5 seconds and stand
// still unless the caller sets a speed. The number alive settles near rate times lifetime: 12 a
// second gives about 18 sparkles, 14 a second about 21 fizz bubbles.
ParticleSystem& Particles(GameObject& go, Color color, float size, float rate, TexturePtr texture = nullptr) {
    auto& p = go.AddComponent<ParticleSystem>();
    p.main.startColor = color;
    p.main.startSize = size;
    p.main.startSpeed = 0.f;
    p.main.startLifetime = 1.5f;
    p.emission.rateOverTime = rate;
    p.texture = std::move(texture);
    p.colorOverLifetime.enabled = true;
    return p;
}

GameObject& UiButton(Transform& canvas, const std::string& name, Place place, const std::string& label, Rgba8 color,
                     std::function<void()> onClick, Ref<LL_SoundManager> sounds) {
    // The click sounds before the action runs. A sound manager that has gone costs only the sound,
    // since onClick is called either way; it must therefore not be an empty function.
    return kit::TextButton(canvas, name, place, label, P(color), [onClick = std::move(onClick), sounds] {
        if (auto* s = sounds.get()) s->Click();
        onClick();
    }, 64);
}

// The managers every stage reports to, made before the world so its parts can take them.
struct Managers {
    Ref<LL_SoundManager> sound;
    // Plain pointers for use while the scene is being built. Components and button handlers that
    // need these objects later get a Ref made from them.
    LL_UIManager* ui = nullptr;
    LL_Main* main = nullptr;
    LL_WaterOil* waterOil = nullptr;
};

// The parts the stage transitions move and switch.
struct Movers {
    LL_ObjMovements* pipette = nullptr;
    // Filled by index in Tablets and read by index in StageMoves, so entry 0 is pastilla1.
    LL_ObjMovements* tablets[3] = {};
};

void Room() {
    auto& cameraGo = GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    auto& camera = cameraGo.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = T::kCameraSize;
    camera.backgroundColor = P(palette::kBackground);
    cameraGo.transform().SetPosition({0, 0, -10});

    GradientShape wall;
    wall.width = 8;
    wall.height = 192;
    wall.from = Rgba8::FromHex(0x2D2A4AFF);
    wall.to = Rgba8::FromHex(0x6C5BB5FF);
    GameObject& wallGo = SpriteObject("Wall", nullptr, ProceduralCache::Shared().Get(wall), {0, 0, 5}, Order::kWall);
    // Scales the picture up to 1080 by 1920 pixels: 8 times 135 across and 192 times 10 down. The
    // divisors must follow wall.width and wall.height.
    wallGo.transform().SetLocalScale({1080.f / 8.f, 1920.f / 192.f, 1});
    SpriteObject("Table", nullptr, lavalamp::TablePicture(), {0, T::kTableTop - 2.2f + 0.02f, 0}, Order::kTable);
}

// Sets up three audio sources: one on the manager itself, one child with the music and one child
// for crossfades. Only the music source has a clip here and keeps the default play-on-awake
// setting; the other two are told to stay quiet at the start.
LL_SoundManager& SoundManager(const lavalamp::LavaLampSounds& sounds) {
    GameObject& soundGo = GameObject::Create("LL_SoundManager");
    soundGo.AddComponent<AudioSource>().SetPlayOnAwake(false);
    auto& soundManager = soundGo.AddComponent<LL_SoundManager>();
    soundManager.click = sounds.click;
    soundManager.solutionBtn = sounds.solutionBtn;
    soundManager.firstTransition = sounds.firstTransition;
    soundManager.pipetaClick = sounds.pipetaClick;
    soundManager.tablet = sounds.tablet;
    soundManager.itsMagic = sounds.itsMagic;
    soundManager.firstEntryKids = sounds.firstEntryKids;
    soundManager.secondEntryKids = sounds.secondEntryKids;
    soundManager.thirdEntryKids = sounds.thirdEntryKids;
    soundManager.resultSong.assign(sounds.resultSongs.begin(), sounds.resultSongs.end());
    soundManager.trackVolumne = T::kTrackVolume;
    GameObject& musicGo = GameObject::Create("musicTrack", &soundGo.transform());
    auto& music = musicGo.AddComponent<AudioSource>(sounds.music);
    music.SetLoop(true);
    music.SetVolume(T::kMusicVolume);
    GameObject& closingGo = GameObject::Create("crossfadeTrack", &soundGo.transform());
    auto& closing = closingGo.AddComponent<AudioSource>();
    closing.SetPlayOnAwake(false);
    closing.SetLoop(true);
    // The crossfade source begins silent and without a clip, but already set to loop, so whatever
    // is faded in on it repeats.
    closing.SetVolume(0.f);
    soundManager.musicTrack = Ref<AudioSource>(music);
    soundManager.crossfadeTrack = Ref<AudioSource>(closing);
    return soundManager;
}

// The order follows the references: LL_Main takes the sound and UI managers, and LL_WaterOil takes
// LL_Main. The speeds and times are copied from the tuning once, so changing a running LL_Main
// does not alter the tuning.
Managers BuildManagers(const lavalamp::LavaLampSounds& sounds) {
    Managers m;
    m.sound = Ref<LL_SoundManager>(SoundManager(sounds));
    GameObject::Create("LL_Analytics").AddComponent<LL_Analytics>();
    m.ui = &GameObject::Create("LL_UIManager").AddComponent<LL_UIManager>();
    auto& main = GameObject::Create("LL_Main").AddComponent<LL_Main>();
    main.soundManager = m.sound;
    main.uiManager = Ref<LL_UIManager>(m.ui);
    main.particleChangeTime = T::kParticleChangeTime;
    main.tabletsSpeed1 = T::kTabletsSpeed1;
    main.tabletsSpeed2 = T::kTabletsSpeed2;
    main.tabletsSpeed3 = T::kTabletsSpeed3;
    main.tabletsSpeed4 = T::kTabletsSpeed4;
    main.lavaParticleSpeed = T::kLavaParticleSpeed;
    main.lavaParticleTime = T::kLavaParticleTime;
    m.main = &main;
    auto& waterOil = GameObject::Create("LL_WaterOil").AddComponent<LL_WaterOil>();
    waterOil.mainScript = Ref<LL_Main>(main);
    waterOil.soundManager = m.sound;
    m.waterOil = &waterOil;
    return m;
}

// The glass and base, and the walls that keep the tablets on the table and in the lamp.
void LampAndWalls(float lampX) {
    SpriteObject("LampGlass", nullptr, lavalamp::LampGlassPicture(), {lampX, T::kLampCentreY, -0.5f}, Order::kGlass);
    SpriteObject("LampBase", nullptr, lavalamp::LampBasePicture(), {lampX, T::kLampBottom - 0.5f, -0.5f}, Order::kLampBase);
    // Half the wall's thickness of 0.2 is added to the offset, so the inner face lies exactly at
    // kLampHalfWidth. The extra 0.6 of height with a centre raised by 0.3 keeps the foot level
    // with the lamp's bottom and lets the wall stand 0.6 above its top.
    StaticBox("LampWallLeft", {lampX - T::kLampHalfWidth - 0.1f, T::kLampCentreY + 0.3f}, {0.2f, T::kLampHeight + 0.6f});
    StaticBox("LampWallRight", {lampX + T::kLampHalfWidth + 0.1f, T::kLampCentreY + 0.3f}, {0.2f, T::kLampHeight + 0.6f});
    // The floor's upper face is at kLampBottom, and its extra 0.4 of width reaches under both
    // walls so that no gap opens in the corners.
    StaticBox("LampFloor", {lampX, T::kLampBottom - 0.1f}, {T::kLampHalfWidth * 2 + 0.4f, 0.2f});
    StaticBox("TableTop", {0, T::kTableTop - 0.5f}, {30.f, 1.f});
    // The left wall runs from y -11 to 19 with its inner face at x -5.4. The right one mirrors it
    // at 5.4 but starts at y -4, and the opening is below that.
    StaticBox("RoomLeft", {-5.6f, 4.f}, {0.4f, 30.f});
    // Open low down on the right so the tablets can slide in along the table.
    StaticBox("RoomRight", {5.6f, 6.5f}, {0.4f, 21.f});
}

// The water and oil levels the first stage fills.
LL_Water& Solutions(const Managers& m, float lampX) {
    LL_Main& main = *m.main;
    LL_WaterOil& waterOil = *m.waterOil;
    GameObject& solutions = GameObject::Create("solutions");
    GameObject& water = SpriteObject("waterSprite", &solutions.transform(), lavalamp::WaterLevelPicture(),
                                     {lampX, T::kMinWaterValY, 1.f}, Order::kWater);
    water.SetTag(LL_PipetaCollider::kLampTag);
    // The collider belongs to the water object and rises with it, while LampInside stays put over
    // the whole glass. Both are triggers, so tablets and the pipette pass through them.
    water.AddComponent<BoxCollider2D>().SetSize({T::kLampHalfWidth * 2, T::kLampHeight});
    water.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto& lampWater = water.AddComponent<LL_Water>();
    // The dropper lets its colour go anywhere inside the glass, not only over the water.
    GameObject& inside = StaticBox("LampInside", {lampX, T::kLampCentreY}, {T::kLampHalfWidth * 2, T::kLampHeight});
    inside.SetTag(LL_PipetaCollider::kLampInsideTag);
    inside.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    lampWater.mainScript = Ref<LL_Main>(main);
    lampWater.colors = lavalamp::PotColors();
    GameObject& oil = SpriteObject("oilSprite", &solutions.transform(), lavalamp::OilLevelPicture(),
                                   {lampX, T::kMinOilValY, 1.f}, Order::kOil);
    // The oil starts hidden, while the water object with its tagged trigger stays active.
    oil.SetActive(false);
    waterOil.waterSprite = Ref<Transform>(water.transform());
    waterOil.oilSprite = Ref<Transform>(oil.transform());
    waterOil.minWaterValY = T::kMinWaterValY;
    waterOil.maxWaterValY = T::kMaxWaterValY;
    waterOil.minOilValY = T::kMinOilValY;
    waterOil.maxOilValY = T::kMaxOilValY;
    // These starting values must equal the heights the two sprites were created at, or the first
    // pour would begin from a different place than the one shown.
    waterOil.waterValY = T::kMinWaterValY;
    waterOil.oilValY = T::kMinOilValY;
    waterOil.dropWaterPrefab = DropTemplate("dropWaterPrefab", lavalamp::kWaterDrop);
    waterOil.dropOilPrefab = DropTemplate("dropOilPrefab", lavalamp::kOilDrop);
    // Switching this one parent off takes both liquids away together.
    main.solutions = Ref<GameObject>(solutions);
    return lampWater;
}

// The lava look, shown when the lava takes over.
void Lava(LL_Main& main, float lampX) {
    GameObject& lavaMask = GameObject::Create("lavaMask");
    GameObject& lava = GameObject::Create("Lava", &lavaMask.transform());
    lava.transform().SetLocalPosition({lampX, T::kLampCentreY, 0.5f});
    // Stretches the quad to the inside of the glass, the same width and height as the LampInside
    // trigger.
    lava.transform().SetLocalScale({T::kLampHalfWidth * 2, T::kLampHeight, 1});
    lava.AddComponent<MeshFilter>().SetMesh(Primitives::Quad());
    auto& lavaRenderer = lava.AddComponent<MeshRenderer>();
    lavaRenderer.SetSortingOrder(Order::kLava);
    // LL_Main and the renderer hold the same material, so what LL_Main sets on it shows on the
    // quad. RegisterLavaLampLooks has to run before the shader is asked for here.
    main.lavaMat = Material::Make(lavalamp::kLavaShader, "LavaLamp");
    lavaRenderer.SetSharedMaterial(main.lavaMat);
    SpriteObject("LampCap", &lavaMask.transform(), lavalamp::LampCapPicture(), {lampX, T::kLampTop + 0.7f, -0.5f}, Order::kLampBase);
    lavaMask.SetActive(false);
    main.lavaMask = Ref<GameObject>(lavaMask);
}

// Sparkles around the lamp and the lava's bubbles.
void FinalParticles(LL_Main& main, float lampX) {
    GameObject& finalParticles = GameObject::Create("finalParticles");
    finalParticles.transform().SetPosition({lampX, T::kLampCentreY, -1.f});
    auto& sparkles = Particles(finalParticles, P(palette::kSecondary), 0.35f, 12.f, lavalamp::SparklePicture());
    sparkles.shape.shapeType = ParticleShapeType::Box;
    // The box is three half-widths wide and the glass two, so sparkles also appear up to half a
    // half-width beyond each side.
    sparkles.shape.boxSize = {T::kLampHalfWidth * 3, T::kLampHeight, 0.1f};
    sparkles.SetSortingOrder(Order::kSparkles);
    // The up emitter sits 0.4 above the lamp's bottom and the down emitter 0.4 below its top. The
    // assignments after the loop go by index, so swapping the rows would swap the two directions.
    const struct {
        const char* name;
        float y;
    } bubbles[] = {{"lavaParticlesUp", T::kLampBottom + 0.4f}, {"lavaParticlesDown", T::kLampTop - 0.4f}};
    ParticleSystem* lavaParticles[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject& go = GameObject::Create(bubbles[i].name, &finalParticles.transform());
        // Uses the world position because the parent is at the lamp's centre; the same numbers as
        // a local position would be shifted by that offset.
        go.transform().SetPosition({lampX, bubbles[i].y, -0.8f});
        auto& p = Particles(go, Color::White(), 0.3f, 5.f);
        p.shape.shapeType = ParticleShapeType::Box;
        // 1.6 half-widths cover 80 percent of the inside, which keeps new bubbles clear of the
        // glass.
        p.shape.boxSize = {T::kLampHalfWidth * 1.6f, 0.2f, 0.1f};
        p.SetSortingOrder(Order::kBubbles);
        lavaParticles[i] = &p;
    }
    main.lavaParticlesUp = Ref<ParticleSystem>(lavaParticles[0]);
    main.lavaParticlesDown = Ref<ParticleSystem>(lavaParticles[1]);
    // Switched off last, with the child emitters inside, so nothing is emitted until the whole
    // group is activated.
    finalParticles.SetActive(false);
    main.finalParticles = Ref<GameObject>(finalParticles);
}

void YoungScientist(LL_Main& main) {
    GameObject& kid = GameObject::Create("characterAnim");
    kid.transform().SetPosition({-3.7f, T::kTableTop + 0.1f, -1.f});
    // This empty child stands between the position in the room and the pictures. KidReactions
    // writes its position near zero, and without it the kid would jump to the middle of the scene.
    GameObject& figure = GameObject::Create("Figure", &kid.transform());
    SpriteObject("Body", &figure.transform(), lavalamp::KidBodyPicture(), {0, 1.1f, 0}, Order::kKid);
    SpriteObject("Head", &figure.transform(), lavalamp::KidHeadPicture(), {0, 2.85f, -0.1f}, Order::kKid + 1);
    main.characterAnim = Ref<Animator>(kid.AddComponent<Animator>(KidReactions()));
}

// Makes one pot for each of the first four colours; PotColors() and kPotY both need at least that
// many entries.
GameObject& ColourPots() {
    GameObject& pots = GameObject::Create("Pots");
    for (int i = 0; i < 4; ++i) {
        GameObject& pot = SpriteObject("Pot" + std::to_string(i), &pots.transform(), lavalamp::PotPicture(lavalamp::PotColors()[i]),
                                       {T::kPotX, T::kPotY[i], -1.f}, Order::kPot);
        pot.SetTag(LL_Color::kPotTag);
        // The pot stores an index and not a colour. LL_Water and the pipette's tip are loaded from
        // the same PotColors(), so the number means the same colour in all three.
        pot.AddComponent<LL_Color>().color = i;
        auto& box = pot.AddComponent<BoxCollider2D>();
        box.SetSize(T::kPotSize);
        box.SetIsTrigger(true);
    }
    // Hidden until the First clip switches the pots on at 0.3 seconds.
    pots.SetActive(false);
    return pots;
}

// The pipette a finger carries between the pots and the lamp; returns its slide in and out.
LL_ObjMovements& Pipette(const Managers& m, const lavalamp::LavaLampSounds& sounds, LL_Water& lampWater) {
    GameObject& pipette = GameObject::Create("Pipeta");
    pipette.transform().SetPosition({T::kPipetteInitialX, T::kPipetteY, -2.f});
    auto& pipetteBody = pipette.AddComponent<Rigidbody2D>();
    // Kinematic, so gravity and collisions do not move it; its place comes from the drag and the
    // slide.
    pipetteBody.SetBodyType(RigidbodyType2D::Kinematic);
    auto& grip = pipette.AddComponent<BoxCollider2D>();
    // The grip is 1.3 wide against 0.96 for the picture, which gives the finger 0.17 to spare on
    // each side.
    grip.SetSize({1.3f, 3.8f});
    grip.SetIsTrigger(true);
    pipette.AddComponent<TouchGesture>();
    pipette.AddComponent<LL_Pipeta>().soundManager = m.sound;
    auto& pipetteSlide = pipette.AddComponent<LL_ObjMovements>();
    // The slide's start must match the x the pipette was placed at above.
    pipetteSlide.initialX = T::kPipetteInitialX;
    pipetteSlide.target1 = T::kPipetteTarget1;
    pipetteSlide.target2 = T::kPipetteTarget2;
    GameObject& pipetteLook = GameObject::Create("Look", &pipette.transform());
    pipetteLook.transform().SetLocalScale({0.96f, 3.84f, 1});
    pipetteLook.AddComponent<MeshFilter>().SetMesh(Primitives::Quad());
    auto& pipetteRenderer = pipetteLook.AddComponent<MeshRenderer>();
    pipetteRenderer.SetSortingOrder(Order::kPipette);
    // One material serves the renderer and the tip's LL_PipetaCollider, so a colour the tip sets
    // on it appears in the picture.
    auto pipetteMat = Material::Make(lavalamp::kPipetteShader, "Pipeta");
    pipetteRenderer.SetSharedMaterial(pipetteMat);
    GameObject& tip = GameObject::Create("Tip", &pipette.transform());
    // The picture reaches down to -1.92, and the tip's box spans -1.85 to -1.55, just inside its
    // lower end.
    tip.transform().SetLocalPosition({0, -1.7f, 0});
    auto& tipBox = tip.AddComponent<BoxCollider2D>();
    tipBox.SetSize({0.3f, 0.3f});
    tipBox.SetIsTrigger(true);
    auto& tipSource = tip.AddComponent<AudioSource>();
    tipSource.SetPlayOnAwake(false);
    auto& tipContents = tip.AddComponent<LL_PipetaCollider>();
    tipContents.mainScript = Ref<LL_Main>(m.main);
    tipContents.lampWater = Ref<LL_Water>(lampWater);
    tipContents.mat = pipetteMat;
    tipContents.colorsh = lavalamp::PotColors();
    tipContents.audioS = Ref<AudioSource>(tipSource);
    tipContents.absorb = sounds.absorb;
    tipContents.eject = sounds.eject;
    pipette.SetActive(false);
    return pipetteSlide;
}

// The three tablets, waiting off to the right; their slides in go into `movers`.
void Tablets(LL_Main& main, Movers& movers) {
    auto tabletMaterial = PhysicsMaterial2D::Make("Tablet", 0.6f, 0.2f);
    std::vector<Vec2> octagon;
    for (int k = 0; k < 8; ++k) {
        // The half step turns the octagon so that flat sides face down and sideways: the first
        // corner is at 22.5 degrees, about (0.35, 0.15). A tablet can therefore come to rest on an
        // edge instead of on a point.
        float a = (k + 0.5f) * kPi / 4;
        octagon.push_back({0.38f * std::cos(a), 0.38f * std::sin(a)});
    }
    // The tablets wait one unit apart. At 0.76 from corner to corner they do not touch each other
    // there.
    for (int i = 0; i < 3; ++i) {
        GameObject& tablet = SpriteObject("pastilla" + std::to_string(i + 1), nullptr, lavalamp::TabletPicture(),
                                          {T::kTabletInitialX + i, T::kTabletY, -1.5f}, Order::kTablet);
        auto& body = tablet.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.8f);
        auto& shape = tablet.AddComponent<PolygonCollider2D>();
        shape.SetPoints(octagon);
        shape.SetSharedMaterial(tabletMaterial);
        tablet.AddComponent<TouchGesture>();
        auto& pill = tablet.AddComponent<LL_Pastilla>();
        pill.mainScript = Ref<LL_Main>(main);
        pill.physicsMat = tabletMaterial;
        // The index runs from 0 to 2 although the objects are named pastilla1 to pastilla3.
        pill.tabletIntcolor = i;
        GameObject& fizz = GameObject::Create("particle", &tablet.transform());
        auto& fizzParticles = Particles(fizz, Color(0.85f, 0.95f, 1.f, 1.f), 0.18f, 14.f);
        // Replaces the standing start from Particles with a random speed, so a bubble travels
        // between 0.9 and 1.8 units in its 1.5 seconds. World space lets it stay behind when the
        // tablet moves on.
        fizzParticles.main.startSpeed = ParticleRange(0.6f, 1.2f);
        fizzParticles.main.simulationSpace = ParticleSimulationSpace::World;
        fizzParticles.shape.angle = 20.f;
        fizzParticles.shape.radius = 0.25f;
        fizzParticles.SetSortingOrder(Order::kBubbles);
        fizz.SetActive(false);
        pill.particle = Ref<GameObject>(fizz);
        auto& slide = tablet.AddComponent<LL_ObjMovements>();
        slide.initialX = T::kTabletInitialX + i;
        // Both targets are the same because a tablet has a single stop, whereas the pipette uses
        // two.
        slide.target1 = T::kTabletTargets[i];
        slide.target2 = T::kTabletTargets[i];
        movers.tablets[i] = &slide;
        // The tablets enter this list first, and BuildScreens appends their hint later, so one
        // list covers everything that leaves together.
        main.tables.emplace_back(tablet);
        tablet.SetActive(false);
    }
}

// The hints and buttons of the three stages; the pots join them so the transitions can switch them.
Screens BuildScreens(const Managers& m, GameObject& pots) {
    LL_Main& main = *m.main;
    LL_WaterOil& waterOil = *m.waterOil;
    LL_UIManager& ui = *m.ui;
    Ref<LL_Main> mainRef(main);
    Ref<LL_SoundManager> soundRef = m.sound;
    GameObject& canvasGo = kit::Canvas("Canvas");
    Transform& canvas = canvasGo.transform();
    Screens screens;
    // All three hints share one place, so only one may be visible at a time. The transitions
    // switch the old hint off at the same moment they switch the new one on.
    const Place hint = Place::At({0.5f, 1}, {0, -200}, {760, 200});
    const Color hintColor = P(palette::kTextLight);
    screens.solutionsHint = &kit::Label(canvas, "SolutionsHint", hint, "¡Llena la lámpara con 10 de agua y 10 de aceite!", 56, hintColor);
    screens.colorHint = &kit::Label(canvas, "ColorHint", hint, "¡Lleva colores a la lámpara con el gotero!", 56, hintColor);
    screens.tabletsHint = &kit::Label(canvas, "TabletsHint", hint, "¡Echa pastillas en la lámpara!", 56, hintColor);
    for (GameObject* go : {screens.colorHint, screens.tabletsHint}) go->SetActive(false);
    // The tablets' hint goes with the tablets when the lava takes over.
    main.tables.emplace_back(*screens.tabletsHint);

    Ref<LL_WaterOil> waterOilRef(waterOil);
    Ref<LL_UIManager> uiRef(ui);
    const Vec2 bottom{0.5f, 0};
    // The two pour buttons use TextButton directly and not UiButton, so no click is added here;
    // LL_WaterOil has its own reference to the sound manager. They span -450 to -50 and 50 to 450
    // around the centre.
    screens.waterButton = &kit::TextButton(canvas, "WaterPress", Place::At(bottom, {-250, 190}, {400, 240}), "Agua",
                                           P(palette::kPrimary), [waterOilRef] {
                                               if (auto* w = waterOilRef.get()) w->WaterPress();
                                           }, 72);
    screens.oilButton = &kit::TextButton(canvas, "OilPress", Place::At(bottom, {250, 190}, {400, 240}), "Aceite",
                                         P(palette::kWarning), [waterOilRef] {
                                             if (auto* w = waterOilRef.get()) w->OilPress();
                                         }, 72);
    waterOil.waterCount = Ref<Text>(PortionCounter(*screens.waterButton));
    waterOil.oilCount = Ref<Text>(PortionCounter(*screens.oilButton));
    waterOil.waterScale = Ref<ScalingAnim>(screens.waterButton->AddComponent<ScalingAnim>());
    waterOil.oilScale = Ref<ScalingAnim>(screens.oilButton->AddComponent<ScalingAnim>());
    waterOil.waterScale->scale = 0.2f;
    waterOil.oilScale->scale = 0.2f;

    // Beside the lamp, clear of its base and of the character's hand.
    const Place besideLamp = Place::At(bottom, {350, 560}, {300, 170});
    screens.continueToColor = &UiButton(canvas, "ContinueToColor", besideLamp, "¡Listo!", palette::kSuccess, [mainRef] {
        if (auto* m = mainRef.get()) m->ContinueToColor();
    }, soundRef);
    // This button, StartFinalEffect and FinishBtn all sit at the same spot near the bottom, so
    // they have to be shown one after another.
    screens.continueToTablets = &UiButton(canvas, "ContinueToTablets", Place::At(bottom, {0, 190}, {560, 200}), "¡Listo!",
                                          palette::kSuccess, [mainRef] {
                                              if (auto* m = mainRef.get()) m->ContinueToTablets();
                                          }, soundRef);
    GameObject& startLava = UiButton(canvas, "StartFinalEffect", Place::At(bottom, {0, 190}, {620, 200}), "¡Encender!",
                                     palette::kAccent, [mainRef] {
                                         if (auto* m = mainRef.get()) m->StartFinalEffect();
                                     }, soundRef);
    GameObject& finish = UiButton(canvas, "FinishBtn", Place::At(bottom, {0, 190}, {620, 200}), "¡Terminar!", palette::kSuccess,
                                  [uiRef] {
                                      if (auto* u = uiRef.get()) u->FinishBtn();
                                  }, soundRef);
    // The buttons have different owners: LL_WaterOil gets the first continue button, LL_UIManager
    // the ignition and finish buttons, while ContinueToTablets is switched by the transition
    // clips.
    waterOil.continueBtn = Ref<GameObject>(screens.continueToColor);
    ui.continueToExplotionBtn = Ref<GameObject>(startLava);
    ui.finishButton = Ref<GameObject>(finish);
    // Only the first stage's hint and its two pour buttons are left visible when the scene opens.
    for (GameObject* go : {screens.continueToColor, screens.continueToTablets, &startLava, &finish}) go->SetActive(false);
    screens.pots = &pots;
    return screens;
}

// Needs the slides from Pipette and Tablets and the finished Screens, so it comes after all three.
// The mover component and the Animator share one object because the clips' events are meant for
// that component.
void StageMoves(LL_Main& main, const Movers& movers, const Screens& screens) {
    GameObject& transitions = GameObject::Create("firstAnim");
    auto& moves = transitions.AddComponent<LL_AnimMoves>();
    moves.pipeta = Ref<LL_ObjMovements>(movers.pipette);
    moves.pastilla1 = Ref<LL_ObjMovements>(movers.tablets[0]);
    moves.pastilla2 = Ref<LL_ObjMovements>(movers.tablets[1]);
    moves.pastilla3 = Ref<LL_ObjMovements>(movers.tablets[2]);
    auto& stageAnim = transitions.AddComponent<Animator>(StageTransitions(screens));
    // Disabled so that the First clip does not play as soon as the scene opens. LL_Main receives
    // the Animator as firstAnim to start it later.
    stageAnim.SetEnabled(false);
    main.firstAnim = Ref<Animator>(stageAnim);
}

void EndOfExperiment(const Managers& m) {
    LL_UIManager& ui = *m.ui;
    // The click handler keeps a Ref to the sound manager, not a reference to m, because it
    // outlives this call.
    ExperimentMenus menus = BuildExperimentMenus(ui, {"finishUI", "menuUI", "¡Tu lámpara de lava brilla!"}, [soundRef = m.sound] {
        if (auto* s = soundRef.get()) s->Click();
    });
    ui.finishUI = Ref<GameObject>(menus.finishScreen);
    ui.menuUI = Ref<GameObject>(menus.menu);
}

}  // namespace

// Runs from the room towards the controls, and the order is forced in places. The looks are
// registered before Lava and Pipette make their materials, Solutions supplies the water the
// pipette needs, the pots exist before BuildScreens, and StageMoves comes once the movers and
// screens are filled.
void BuildLavaLampScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();  // reports the play time when the scene goes
    lavalamp::RegisterLavaLampLooks();
    const lavalamp::LavaLampSounds& sounds = lavalamp::Sounds();
    // Shifts the glass, walls, liquids, lava and particles together. The path of the drops and the
    // targets of the pipette and tablets come from the tuning instead, so moving the lamp means
    // adjusting those too.
    const float lampX = 0.f;

    Room();
    const Managers managers = BuildManagers(sounds);
    LampAndWalls(lampX);
    LL_Water& lampWater = Solutions(managers, lampX);
    Lava(*managers.main, lampX);
    FinalParticles(*managers.main, lampX);
    YoungScientist(*managers.main);
    GameObject& pots = ColourPots();
    Movers movers;
    movers.pipette = &Pipette(managers, sounds, lampWater);
    Tablets(*managers.main, movers);
    const Screens screens = BuildScreens(managers, pots);
    StageMoves(*managers.main, movers, screens);
    EndOfExperiment(managers);
}

}  // namespace pombo
