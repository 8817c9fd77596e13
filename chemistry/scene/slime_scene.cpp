// The slime scene. World objects (camera, counter, bottles, glass, combiner, result) come first, then
// the stage screens, the shared menus and the final messages.
#include "chemistry/scene/slime_scene.h"

#include <string>
#include <tuple>

#include "chemistry/common/experiment_menu_kit.h"
#include "chemistry/slime/sli_analytics.h"
#include "chemistry/slime/sli_bottle.h"
#include "chemistry/slime/sli_color_btn.h"
#include "chemistry/slime/sli_color_drop.h"
#include "chemistry/slime/sli_drop.h"
#include "chemistry/slime/sli_main_game.h"
#include "chemistry/slime/sli_move_things.h"
#include "chemistry/slime/sli_shake.h"
#include "chemistry/slime/sli_solutions.h"
#include "chemistry/slime/sli_sound_manager.h"
#include "chemistry/slime/sli_ui_manager.h"
#include "chemistry/slime/sli_vaso.h"
#include "chemistry/slime/slime_animations.h"
#include "chemistry/slime/slime_looks.h"
#include "chemistry/slime/slime_scene_tuning.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/camera_shaker.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "ui/kit/kit_sounds.h"
#include "ui/kit/scene_kit.h"
#include "services/check_time_game.h"

namespace pombo {

using namespace vexa;
using namespace pombo::slime;
using kit::Place;

namespace {

// The finish screen's words by ending: rock-hard, just right, runny.
const std::vector<std::string> kEndingTitles = {"¡Buen intento! Prueba otra mezcla", "", "¡Casi! Prueba otra mezcla"};

Color P(Rgba8 c) { return kit::FromPalette(c); }
Vec3 At(Vec2 p, float z = 0.f) { return {p.x, p.y, z}; }

// ---- world pieces ----

GameObject& SpriteObject(const std::string& name, SpritePtr sprite, int order, Transform* parent = nullptr,
                         Color tint = Color::White()) {
    // A sprite passed as a temporary is moved straight into the renderer. The renderer stays on
    // the returned object, so callers that need it later fetch it with GetComponent.
    GameObject& go = GameObject::Create(name, parent);
    auto& renderer = go.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.color = tint;
    renderer.SetSortingOrder(order);
    return go;
}

// The camera stands at z -10 while the world pieces are placed at z 0, so which sprite covers
// which is decided by the sorting orders and not by depth.
void MainCamera() {
    GameObject& go = GameObject::Create("Main Camera");
    go.SetTag(Camera::kMainCameraTag);
    auto& camera = go.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kCameraHalfHeight;
    camera.backgroundColor = P(palette::kBackground);
    go.transform().SetPosition({0, 0, -10});
    go.AddComponent<CameraShaker>();
}

void Scenery() {
    SpriteObject("Background", BackgroundSprite(), -10).transform().SetLocalScale({kBackgroundOverscan, kBackgroundOverscan, 1});
    // Each entry packs x, y and a size, not a depth: the loop doubles z into the scale and places
    // the bubble at z 0. The first one, with 0.5, lands at (-2.1, 4.1) with scale 1.0.
    const Vec3 bubbles[] = {{-2.1f, 4.1f, 0.5f}, {2.2f, 3.6f, 0.7f}, {-2.3f, 0.6f, 0.4f}, {2.3f, -0.4f, 0.6f}, {1.6f, 1.2f, 0.3f}};
    for (const Vec3& b : bubbles) {
        GameObject& bubble = SpriteObject("Bubble", BubbleSprite(), -9);
        bubble.transform().SetPosition({b.x, b.y, 0});
        bubble.transform().SetLocalScale({b.z * 2.f, b.z * 2.f, 1});
    }
    SpriteObject("Counter", CounterSprite(), kCounterSortingOrder).transform().SetPosition({0, kCounterTop, 0});
    // The floor has no renderer, only an area with the tag that Sli_Drop declares for it. As a
    // trigger it reports overlaps and does not stop a falling body, so drops are not held up by
    // it.
    GameObject& floor = GameObject::Create("Floor");
    floor.SetTag(Sli_Drop::kFloorTag);
    floor.transform().SetPosition(At(kFloorCenter));
    auto& floorArea = floor.AddComponent<BoxCollider2D>();
    floorArea.SetSize(kFloorSize);
    floorArea.SetIsTrigger(true);
}

// Nothing is created here. The template holds a name and a builder, and each run of the builder
// makes a new splash under the parent it is given, one order above the counter so that it shows in
// front of it.
Template SplashTemplate() {
    return {"waterDrop", [](Transform* parent) -> GameObject& {
                GameObject& splash = SpriteObject("waterDrop", SplashSprite(), kCounterSortingOrder + 1, parent,
                                                  Color(0.85f, 0.93f, 1.f, 0.9f));
                splash.transform().SetLocalScale({0.8f, 0.8f, 1});
                return splash;
            }};
}

// Every drop gets a body and a circle collider, the pair that lets it fall and touch the trigger
// areas of the floor and the glass mouth. The splash template travels inside the drop, so a drop
// can leave a splash without knowing this scene.
Template DropTemplate() {
    return {"drop", [](Transform* parent) -> GameObject& {
                GameObject& drop = SpriteObject("drop", DropSprite(), kDropBackSortingOrder, parent);
                // With rotation frozen, a contact cannot tip the drop over and its sprite stays
                // upright.
                drop.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
                drop.AddComponent<CircleCollider2D>().SetRadius(kDropRadius);
                auto& logic = drop.AddComponent<Sli_Drop>();
                // SpriteObject has already added the renderer, so this lookup finds it. The same
                // holds for the bottles below.
                logic.dropRenderer = Ref<SpriteRenderer>(drop.GetComponent<SpriteRenderer>());
                logic.waterDrop = SplashTemplate();
                return drop;
            }};
}

Sli_Bottle& Bottle(Transform& scenery, const std::string& name, Vec2 at, Rgba8 body, int solutionIndex, Color formula,
                   Sli_SoundManager& sound) {
    GameObject& go = SpriteObject(name, BottleSprite(body, BottlePose::Shine), kBottleSortingOrder, &scenery);
    // The position is local to the group, which stands unmoved at the origin when the bottles are
    // built, so it equals the world position. The letters in BuildStageScreens are placed from the
    // same constants and line up only while that holds.
    go.transform().SetLocalPosition(At(at));
    auto& area = go.AddComponent<BoxCollider2D>();
    area.SetSize(kBottleSize);
    // A trigger gives the bottle an area to detect without making it an obstacle for the drops.
    area.SetIsTrigger(true);
    go.AddComponent<TouchGesture>();
    // The spout is a child of the bottle, so the point where drops appear follows the bottle when
    // its group is animated. The offset is negative because it lies below the bottle's origin.
    GameObject& spout = GameObject::Create("dropPos", &go.transform());
    spout.transform().SetLocalPosition({0, -kDropSpawnBelowBottle, 0});
    auto& bottle = go.AddComponent<Sli_Bottle>();
    bottle.sprai = Ref<SpriteRenderer>(go.GetComponent<SpriteRenderer>());
    bottle.soundManager = Ref<Sli_SoundManager>(sound);
    // img1 is the pose the renderer already shows and img2 is the other pose of the same body
    // colour. Both must be built from `body`, or the bottle would change colour when the sprites
    // are swapped.
    bottle.img1 = BottleSprite(body, BottlePose::Shine);
    bottle.img2 = BottleSprite(body, BottlePose::Bubble);
    bottle.drop = DropTemplate();
    bottle.dropPos = Ref<Transform>(spout.transform());
    bottle.colorFormula = formula;
    bottle.solutionIndex = solutionIndex;
    return bottle;
}

// Carries the parts of the glass that different scripts need from BuildGlass to the wiring. The
// pointers own nothing: the scene keeps the objects, and BuildSlimeScene turns the pointers into
// Refs.
struct Glass {
    Sli_Vaso* vaso;
    Transform* level;
    SpriteRenderer* paint;
};

// The root sits at the bottom of the glass, so heights inside it are measured upwards from there.
// Liquid, glass and mouth are all its children and move together with it.
Glass BuildGlass() {
    GameObject& root = GameObject::Create("vasoScript");
    root.transform().SetPosition({0, kGlassBottom, 0});
    auto& vaso = root.AddComponent<Sli_Vaso>();
    // An empty pivot between the root and the painted liquid. Sli_Solutions receives this
    // transform while Sli_MainGame receives the renderer below it, so level and colour can change
    // independently of each other.
    GameObject& level = GameObject::Create("solution", &root.transform());
    GameObject& paint = SpriteObject("glassPaint", LiquidSprite(), kLiquidSortingOrder, &level.transform(), kPlainMixColor);
    SpriteObject("Glass", GlassSprite(), kGlassSortingOrder, &root.transform());
    GameObject& mouth = GameObject::Create("GlassMouth", &root.transform());
    mouth.SetTag(Sli_Drop::kGlassTag);
    // The mouth is set one mouth height below the top of the glass. For example, a glass 3 units
    // tall with a mouth 0.4 high would put it at 2.6 above the root.
    mouth.transform().SetLocalPosition({0, kGlassSize.y - kGlassMouthSize.y, 0});
    auto& mouthArea = mouth.AddComponent<BoxCollider2D>();
    mouthArea.SetSize(kGlassMouthSize);
    mouthArea.SetIsTrigger(true);
    return {&vaso, &level.transform(), paint.GetComponent<SpriteRenderer>()};
}

// A single puff: the rate is zero and looping is off, so all 45 particles come from the burst at
// time 0, and the last of them are gone after about 1.5 seconds.
GameObject& Smoke() {
    GameObject& go = GameObject::Create("smoke");
    go.transform().SetPosition({0, kGlassBottom + 1.f, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.SetSortingOrder(20);
    ps.main.duration = 1.f;
    ps.main.looping = false;
    ps.main.startLifetime = {0.8f, 1.5f};
    ps.main.startSpeed = {1.f, 2.6f};
    ps.main.startSize = {0.6f, 1.2f};
    ps.main.startColor = Color(1, 1, 1, 0.9f);
    // Negative gravity makes the smoke drift slowly upwards.
    ps.main.gravityModifier = -0.05f;
    // In world space, particles already emitted stay where they are even if the emitter moves.
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, 45}};
    ps.shape.shapeType = ParticleShapeType::Sphere;
    ps.shape.radius = 0.6f;
    ps.sizeOverLifetime.enabled = true;
    // These factors multiply the start size: a particle that starts at 1.2 grows from 0.84 to 2.16
    // over its life.
    ps.sizeOverLifetime.from = 0.7f;
    ps.sizeOverLifetime.to = 1.8f;
    ps.colorOverLifetime.enabled = true;
    // Built inactive so that the burst does not go off as the scene opens.
    go.SetActive(false);
    return go;
}

// All the endings are built at the same spot, so no more than one should be active at a time. They
// start hidden. The face is a child one order above the body, so it is shown, hidden and moved
// with it.
GameObject& ResultSlime(const std::string& name, SpritePtr body, Face face, float faceWidth, float faceHeight) {
    GameObject& go = SpriteObject(name, std::move(body), kCounterSortingOrder + 1);
    go.transform().SetPosition(At(kSlimeAt));
    GameObject& f = SpriteObject("Face", FaceSprite(face, 200), kCounterSortingOrder + 2, &go.transform());
    f.transform().SetLocalPosition({0, faceHeight, 0});
    // faceWidth is used for both axes, so the face scales evenly and is not only widened.
    f.transform().SetLocalScale({faceWidth, faceWidth, 1});
    go.SetActive(false);
    return go;
}

Animator& Character() {
    GameObject& go = SpriteObject("anim", CharacterSprite(), 3);
    go.transform().SetPosition(At(kCharacterAt));
    go.transform().SetLocalScale({kCharacterScale, kCharacterScale, 1});
    // The burst is drawn one order behind the character, 2 against 3, and starts hidden. As a
    // child it also takes the character's scale, so its height of 2.1 is multiplied by
    // kCharacterScale.
    GameObject& burst = SpriteObject("Surprise", SurpriseBurstSprite(), 2, &go.transform());
    burst.transform().SetLocalPosition({0, 2.1f, 0});
    burst.SetActive(false);
    return go.AddComponent<Animator>(CharacterController());
}

Template ColorDropTemplate() {
    return {"colorDrop", [](Transform* parent) -> GameObject& {
                // The first colour is only a starting sprite. The drop carries one sprite per
                // colour, so the right one can be picked by index once the drop exists.
                GameObject& go = SpriteObject("colorDrop", ColorDropSprite(kSlimeColors[0]), kDropBackSortingOrder + 3, parent);
                go.transform().SetPosition(At(kColorDropStart));
                auto& drop = go.AddComponent<Sli_ColorDrop>();
                // The index here is the same one used by the colour buttons and by game.colors,
                // since all three follow the order of kSlimeColors. A colour added there needs
                // room in colorSprite and in game.colors, because both loops run to the size of
                // the list.
                for (size_t i = 0; i < kSlimeColors.size(); ++i) drop.colorSprite[i] = ColorDropSprite(kSlimeColors[i]);
                go.AddComponent<Animator>(ColorDropController());
                return go;
            }};
}

// ---- screens ----

// World taps go through what only informs.
GameObject& NoHits(GameObject& go) {
    // Passing true includes inactive children. Only graphics that exist at the time of the call
    // are changed, so call it once the piece is complete, and never on a parent that holds a
    // button, which would stop receiving taps.
    for (Graphic* g : go.GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    return go;
}

GameObject& TitleCard(Transform& parent, const std::string& text) {
    GameObject& card = kit::Panel(parent, "Title", Place::At({0.5f, 1}, {-70, -150}, {860, 220}),
                                  P(palette::kWhite).WithAlpha(0.88f), 50);
    // The anchors stretch the label over the card and the negative size insets it: on a card of
    // 860 by 220 the text gets 800 by 190.
    kit::Label(card.transform(), "Text", Place{{0, 0}, {1, 1}, {0, 0}, {-60, -30}}, text, 54, P(palette::kTextDark));
    return NoHits(card);
}

// Only the title card ignores taps. Buttons added to the screen afterwards stay pressable. A new
// screen starts active, so BuildStageScreens has to switch off all but the first.
GameObject& StageScreen(Transform& canvas, const std::string& name, const std::string& title) {
    GameObject& screen = kit::Rect(canvas, name, Place::Fill());
    TitleCard(screen.transform(), title);
    return screen;
}

// Binds a button to a method without tying their lifetimes. The Ref is resolved at the moment of
// the tap, and if the script is already gone the tap does nothing.
std::function<void()> Call(Ref<Sli_UIManager> ui, void (Sli_UIManager::*op)()) {
    return [ui, op] {
        if (auto* u = ui.get()) (u->*op)();
    };
}
std::function<void()> Call(Ref<Sli_Solutions> solutions, void (Sli_Solutions::*op)()) {
    return [solutions, op] {
        if (auto* s = solutions.get()) (s->*op)();
    };
}

// A popup whose OK closes it and then runs `ok`.
GameObject& OkPopup(Transform& canvas, const std::string& name, const std::string& title, const std::string& message,
                    const std::string& okLabel, std::function<void()> ok) {
    // PopupCard returns the card to fill and hands back the popup's root through the last
    // argument. It is the root that must be hidden and returned, since the card is only a part of
    // it.
    GameObject* root = nullptr;
    GameObject& card = kit::PopupCard(canvas, name, {900, 720}, title, &root);
    NoHits(kit::Label(card.transform(), "Message", Place::Centered({0, 40}, {800, 260}), message, 50, P(palette::kTextDark)));
    kit::TextButton(card.transform(), "OkCombineBoth", Place::At({0.5f, 0}, {0, 150}, {520, 170}), okLabel,
                    P(palette::kSuccess), [popup = Ref<GameObject>(root), ok = std::move(ok)] {
                        // The popup closes before `ok` runs. In the other order, an `ok` that
                        // opened the same popup again would have it closed at once.
                        if (popup) popup->SetActive(false);
                        ok();
                    });
    root->SetActive(false);
    return *root;
}

// Carries the pieces that scripts need from BuildStageScreens to the wiring. As with Glass, the
// scene owns the objects and these pointers serve only while it is being built.
struct StageScreens {
    GameObject* solutionUI;
    GameObject* solutionContinueBtn;
    GameObject* colorUI;
    GameObject* shakeUI;
    GameObject* shakeHandAnim;
    Image* shakeBar;
    Text* shakeCount;
    GameObject* resultUI;
    GameObject* maxSolutionGO;
    GameObject* onlyOneSolutionGO;
};

// Both scripts must already exist, because the buttons capture Refs to them. Their own fields may
// still be empty at this point, as nothing here runs a callback.
StageScreens BuildStageScreens(Sli_UIManager& ui, Sli_Solutions& solutions) {
    StageScreens s{};
    Ref<Sli_UIManager> uiRef(ui);
    Ref<Sli_Solutions> solutionsRef(solutions);
    Transform& canvas = kit::Canvas("Canvas", kStageCanvasOrder).transform();

    // Solutions: letters on the bottles' labels, and the continue button once there is enough.
    GameObject& solutionUI = StageScreen(canvas, "solutionUI", "¡Toca los frascos A y B para llenar el vaso!");
    // The glass moves: without this most drops miss and nobody knows why.
    NoHits(kit::Label(solutionUI.transform(), "TimingHint", Place::Centered({0, 190}, {940, 140}),
                      "¡Toca cuando el vaso pase debajo del frasco!", 46, P(palette::kTextDark)));
    const float labelUp = 0.26f;
    for (auto [letter, at, color] : {std::tuple{"A", kBottleA, palette::kPrimary}, std::tuple{"B", kBottleB, palette::kAccent}}) {
        // The letters live on the canvas and not on the bottles, so world units are turned into
        // canvas pixels. With 100 pixels per unit, a bottle at x 1.5 would get its letter at 150.
        // The lift of 0.26 is in world units and is added before the conversion. The letters do
        // not follow the bottles if these move; they disappear with solutionUI.
        NoHits(kit::Label(solutionUI.transform(), std::string("Letter") + letter,
                          Place::Centered({at.x * kPixelsPerUnit, (at.y + labelUp) * kPixelsPerUnit}, {100, 100}), letter, 84,
                          P(color)));
    }
    s.solutionContinueBtn = &kit::TextButton(solutionUI.transform(), "solutionContinueBtn",
                                             Place::At({0.5f, 0}, {0, 150}, {560, 180}), "¡Listo!", P(palette::kSuccess),
                                             Call(solutionsRef, &Sli_Solutions::SolutionContinueBtn), 64);
    s.solutionContinueBtn->SetActive(false);
    s.solutionUI = &solutionUI;

    // Colour: six colour buttons in two columns beside the combiner.
    GameObject& colorUI = StageScreen(canvas, "colorUI", "¡Agrega colores a tu slime!");
    for (int i = 0; i < Sli_MainGame::kColorCount; ++i) {
        // Buttons 0 to 2 go down the left edge and 3 to 5 down the right, with x measured inwards
        // from each edge. The rows are at 420, 220 and 20: button 4 is in the right column, and 4
        // % 3 = 1 puts it at 220.
        const float x = i < 3 ? 120.f : -120.f;
        const Vec2 anchor = i < 3 ? Vec2(0, 0.5f) : Vec2(1, 0.5f);
        GameObject& button = kit::Rect(colorUI.transform(), "PressColor(" + std::to_string(i) + ")",
                                       Place::At(anchor, {x, 420.f - (i % 3) * 200.f}, {170, 170}));
        // The disc sprite already has the colour, so the image tint stays white to leave it
        // unchanged.
        kit::AddImage(button, Color::White(), kit::DiscSprite(256, kSlimeColors[static_cast<size_t>(i)]));
        auto& colorBtn = button.AddComponent<Sli_ColorBtn>();
        // The index is what tells the buttons apart, and it must match the position in
        // kSlimeColors that gave the disc its colour. Otherwise the child would press one colour
        // and get another.
        colorBtn.index = i;
        kit::AddButton(button, [b = Ref<Sli_ColorBtn>(colorBtn)] {
            if (b) b->PressColor();
        });
    }
    kit::TextButton(colorUI.transform(), "ColorContinueBtn", Place::At({0.5f, 0}, {0, 150}, {560, 180}), "¡Listo!",
                    P(palette::kSuccess), Call(uiRef, &Sli_UIManager::ColorContinueBtn), 64);
    colorUI.SetActive(false);
    s.colorUI = &colorUI;

    // Shake: the title says how; the hint comes back whenever the child stops.
    GameObject& shakeUI = StageScreen(canvas, "shakeUI", "¡Agita el teléfono para mezclar!");
    NoHits(kit::Label(shakeUI.transform(), "KeyHint", Place::At({0.5f, 1}, {-70, -300}, {860, 80}),
                      "En la computadora: tecla Espacio", 40, P(palette::kTextDark)));
    GameObject& hint = kit::Rect(shakeUI.transform(), "shakeHandAnim", Place::Centered({300, 260}, {200, 320}));
    kit::AddImage(hint, Color::White(), PhoneSprite());
    hint.AddComponent<Animator>(ShakeHintController());
    // The hint lies over the play area, so its image must not catch taps.
    NoHits(hint);
    hint.SetActive(false);
    s.shakeHandAnim = &hint;
    s.shakeBar = &kit::FillBar(shakeUI.transform(), "shakeProgress", Place::At({0.5f, 1}, {0, -430}, {760, 70}),
                               P(palette::kTextDark).WithAlpha(0.15f), P(palette::kSuccess));
    // The counter starts with no text; Sli_Shake receives the Text component as progressText.
    GameObject& count = kit::Label(shakeUI.transform(), "shakeCount", Place::At({0.5f, 1}, {0, -520}, {600, 90}), "", 56,
                                   P(palette::kTextDark));
    s.shakeCount = count.GetComponent<Text>();
    shakeUI.SetActive(false);
    s.shakeUI = &shakeUI;

    GameObject& resultUI = StageScreen(canvas, "resultUI", "¡Tu slime está listo!");
    kit::TextButton(resultUI.transform(), "ShowResult", Place::Centered({0, 0}, {640, 200}), "¡Ver mi slime!",
                    P(palette::kAccent), Call(uiRef, &Sli_UIManager::ShowResult), 68);
    resultUI.SetActive(false);
    s.resultUI = &resultUI;

    // Both popups end in the same OkCombineBoth, so that method has to serve a glass that is too
    // full as well as a missing solution. Only the words differ here.
    s.maxSolutionGO = &OkPopup(canvas, "maxSolutionGO", "¡El vaso se llenó!",
                               "Pusiste demasiada solución. Vamos a vaciar el vaso para empezar otra vez.", "Vaciar",
                               Call(solutionsRef, &Sli_Solutions::OkCombineBoth));
    s.onlyOneSolutionGO = &OkPopup(canvas, "onlyOneSolutionGO", "¡Faltan gotas!",
                                   "Para hacer slime necesitas las dos soluciones: A y B.", "Entendido",
                                   Call(solutionsRef, &Sli_Solutions::OkCombineBoth));
    return s;
}

void BuildFinalMessages(Sli_UIManager& ui) {
    // The messages have a canvas and an order of their own, so they are layered apart from the
    // stage screens and do not depend on which of those is active.
    Transform& canvas = kit::Canvas("MessagesCanvas", kMessageCanvasOrder).transform();
    struct Message {
        const char* title;
        const char* text;
        Rgba8 color;
    };
    // The position in the array is the ending's number: 0 for too much B, 1 for the right mix, 2
    // for too much A. kEndingTitles follows the same order, so any reordering has to be done in
    // both.
    const Message messages[Sli_UIManager::kMessageCount] = {
        {"¡Quedó dura como una roca!", "Tenía mucha solución B. La próxima vez pon más gotas de A.", palette::kWarning},
        {"¡Slime perfecto!", "Mezclaste las soluciones justo como se debe.", palette::kSuccess},
        {"¡Quedó muy líquida!", "Tenía mucha solución A. La próxima vez pon más gotas de B.", palette::kPrimary},
    };
    for (int i = 0; i < Sli_UIManager::kMessageCount; ++i) {
        GameObject& card = kit::Panel(canvas, "finalMessage" + std::to_string(i), Place::Centered({0, -40}, {960, 520}),
                                      P(messages[i].color), 60);
        kit::Label(card.transform(), "Title", Place::At({0.5f, 1}, {0, -120}, {880, 180}), messages[i].title, 64,
                   P(palette::kTextLight));
        kit::Label(card.transform(), "Message", Place::At({0.5f, 0}, {0, 140}, {880, 220}), messages[i].text, 48,
                   P(palette::kTextLight));
        NoHits(card);
        card.SetActive(false);
        // Each card is stored under its own index and left hidden, so showing an ending means
        // activating one entry.
        ui.finalMessage[static_cast<size_t>(i)] = Ref<GameObject>(card);
    }
}

Sli_SoundManager& SoundManager() {
    GameObject& go = GameObject::Create("soundManager");
    // The source must stay silent when the scene opens; it is there for the effects, and the music
    // is added separately below.
    go.AddComponent<AudioSource>().SetPlayOnAwake(false);
    auto& m = go.AddComponent<Sli_SoundManager>();
    const SlimeSounds& s = Sounds();
    m.click = s.click;
    m.dropStart = s.dropStart;
    m.dropEnd = s.dropEnd;
    m.combinerEnter = s.combinerEnter;
    m.combinerPress = s.combinerPress;
    m.combinerExit = s.combinerExit;
    m.shake = s.shake;
    m.explotion = s.explotion;
    m.slimeRock = s.slimeRock;
    m.slimeCool = s.slimeCool;
    m.slimeLiquid = s.slimeLiquid;
    m.surprise = s.surprise;
    // The music hangs from this object, so it is destroyed together with the sound manager.
    kit::AddMusic(&go.transform(), kit::KitSounds::Shared().slimeMusic);
    return m;
}

}  // namespace

// Objects are created first and linked at the end, because the scripts refer to one another and no
// order of creation would satisfy them all. It follows that a script cannot count on its Refs
// while it is being added; they are filled only in the wiring block.
void BuildSlimeScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();  // reports the play time when the scene goes
    MainCamera();
    Scenery();
    GameObject::Create("Sli_Analytics").AddComponent<Sli_Analytics>();
    Sli_SoundManager& sound = SoundManager();

    // The stage logic and the screens live on one object: the screens take the game from it.
    GameObject& mainGo = GameObject::Create("MainGame");
    auto& game = mainGo.AddComponent<Sli_MainGame>();
    auto& ui = mainGo.AddComponent<Sli_UIManager>();
    auto& solutions = GameObject::Create("solutionsScript").AddComponent<Sli_Solutions>();
    auto& shake = GameObject::Create("shakeScript").AddComponent<Sli_Shake>();

    // ---- solutions stage ----
    GameObject& bottles = GameObject::Create("scenario1Anim");
    auto& bottlesAnimator = bottles.AddComponent<Animator>(BottlesController());
    // The animator starts disabled so that its controller does not move the bottles as soon as the
    // scene opens. Sli_MoveThings holds the Ref needed to enable it.
    bottlesAnimator.SetEnabled(false);
    auto& bottlesMove = bottles.AddComponent<Sli_MoveThings>();
    bottlesMove.anim = Ref<Animator>(bottlesAnimator);
    Sli_Bottle& bottleA = Bottle(bottles.transform(), "solutuioAScript", kBottleA, palette::kPrimary, 0, kSolutionAColor, sound);
    Sli_Bottle& bottleB = Bottle(bottles.transform(), "solutuioBScript", kBottleB, palette::kAccent, 1, kSolutionBColor, sound);
    Glass glass = BuildGlass();

    // ---- colour, shake and result ----
    GameObject& combiner = SpriteObject("scenario2Anim", CombinerSprite(), 6);
    // The combiner waits above its place, raised by kCombinerOffscreenRise, and inactive. Its
    // animator can stay enabled because an inactive object does not run it.
    combiner.transform().SetPosition(At(kCombinerAt) + Vec3(0, kCombinerOffscreenRise, 0));
    auto& combinerAnimator = combiner.AddComponent<Animator>(CombinerController());
    auto& combinerMove = combiner.AddComponent<Sli_MoveThings>();
    combinerMove.anim = Ref<Animator>(combinerAnimator);
    combiner.SetActive(false);

    GameObject& pipette = SpriteObject("pipeta", PipetteSprite(), kGlassSortingOrder + 2);
    // kPipetteRest packs a position and an angle: x and y place the pipette, and z is its rotation
    // in degrees on the next line, not a depth.
    pipette.transform().SetPosition({kPipetteRest.x, kPipetteRest.y, 0});
    pipette.transform().SetLocalEulerAngles({0, 0, kPipetteRest.z});
    GameObject& smoke = Smoke();
    // The two numbers are the scale of the face and its height above the slime's origin, set
    // separately for each body because their shapes differ.
    GameObject& rock = ResultSlime("slimeRock", SlimeRockSprite(), Face::Grumpy, 1.1f, 0.68f);
    GameObject& cool = ResultSlime("slimeCool", SlimeCoolSprite(), Face::Happy, 1.3f, 0.85f);
    GameObject& liquid = ResultSlime("slimeLiquid", SlimeLiquidSprite(), Face::Surprised, 1.2f, 0.45f);
    Animator& character = Character();

    // ---- screens ----
    StageScreens screens = BuildStageScreens(ui, solutions);
    // The click looks up the sound manager when a button is pressed and captures nothing, so it
    // stays harmless if the manager no longer exists.
    ExperimentMenus menus = BuildExperimentMenus(ui, {"finalUI", "menu", "¡Lo lograste!", kEndingTitles}, [] {
        if (auto* s = Sli_SoundManager::instance.get()) s->Click();
    });
    BuildFinalMessages(ui);

    // ---- wiring ----
    game.uIManager = Ref<Sli_UIManager>(ui);
    game.solutionsScript = Ref<Sli_Solutions>(solutions);
    game.vasoScript = Ref<Sli_Vaso>(glass.vaso);
    game.shakeScript = Ref<Sli_Shake>(shake);
    game.soundManager = Ref<Sli_SoundManager>(sound);
    game.scenario1Anim = Ref<Sli_MoveThings>(bottlesMove);
    game.scenario2Anim = Ref<Sli_MoveThings>(combinerMove);
    game.colorDrop = ColorDropTemplate();
    // Stores the plain colours in the same order as the sprites of the colour drop, so one index
    // gives both the falling drop and its colour.
    for (size_t i = 0; i < kSlimeColors.size(); ++i) game.colors[i] = Color::FromRgba8(kSlimeColors[i]);
    game.glassPaint = Ref<SpriteRenderer>(glass.paint);
    game.smoke = Ref<GameObject>(smoke);
    // The glass and the pipette form a group. Listing the glass root is enough for the liquid and
    // the mouth, since children are hidden along with their parent.
    game.vasoThings = {Ref<GameObject>(glass.vaso->gameObject()), Ref<GameObject>(pipette)};
    game.slimeRock = Ref<GameObject>(rock);
    game.slimeCool = Ref<GameObject>(cool);
    game.slimeLiquid = Ref<GameObject>(liquid);
    game.anim = Ref<Animator>(character);

    solutions.uiManager = Ref<Sli_UIManager>(ui);
    solutions.soundManager = Ref<Sli_SoundManager>(sound);
    solutions.solutuioAScript = Ref<Sli_Bottle>(bottleA);
    solutions.solutuioBScript = Ref<Sli_Bottle>(bottleB);
    solutions.maxSolutionGO = Ref<GameObject>(screens.maxSolutionGO);
    solutions.onlyOneSolutionGO = Ref<GameObject>(screens.onlyOneSolutionGO);
    // Sli_Solutions gets the pivot of the liquid, not the glass root, so changing it leaves the
    // glass and its mouth untouched.
    solutions.solution = Ref<Transform>(glass.level);

    shake.uiManager = Ref<Sli_UIManager>(ui);
    shake.soundManager = Ref<Sli_SoundManager>(sound);
    shake.shakeHandAnim = Ref<GameObject>(screens.shakeHandAnim);
    // The bar and the counter are dereferenced here, so BuildStageScreens must have filled both.
    shake.progressBar = Ref<Image>(*screens.shakeBar);
    shake.progressText = Ref<Text>(*screens.shakeCount);
    shake.pipeta = Ref<Transform>(pipette.transform());
    // The positions are copied, so the script can go through its own list without touching the
    // shared constants.
    shake.pipetaPos.assign(kPipettePositions.begin(), kPipettePositions.end());

    // The screens come from two builders: the menu and the finish screen from the shared
    // experiment menus, the stage screens from BuildStageScreens. The final messages are missing
    // here because BuildFinalMessages has already stored them in `ui`.
    ui.menu = Ref<GameObject>(menus.menu);
    ui.finalUI = Ref<GameObject>(menus.finishScreen);
    ui.solutionContinueBtn = Ref<GameObject>(screens.solutionContinueBtn);
    ui.solutionUI = Ref<GameObject>(screens.solutionUI);
    ui.colorUI = Ref<GameObject>(screens.colorUI);
    ui.shakeUI = Ref<GameObject>(screens.shakeUI);
    ui.resultUI = Ref<GameObject>(screens.resultUI);
}

}  // namespace pombo
