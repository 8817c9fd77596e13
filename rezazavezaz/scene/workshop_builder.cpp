// The marker maker's world: what the child touches in the mixing and filling stages, laid out for a
// portrait view 10 units high with the pouring point at x = 0.
#include "rezazavezaz/scene/workshop_builder.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "engine/render/sprite_renderer.h"
#include "rezazavezaz/assembly/clipped_column.h"
#include "rezazavezaz/assembly/mm_assembly.h"
#include "rezazavezaz/assembly/mm_fallen_object_lol.h"
#include "rezazavezaz/assembly/mm_fill_tube.h"
#include "rezazavezaz/assembly/mm_noob_tutorial.h"
#include "rezazavezaz/assembly/mm_time_to_fill.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "rezazavezaz/assembly/mm_tweezer.h"
#include "rezazavezaz/common/workshop_animations.h"
#include "rezazavezaz/common/workshop_pictures.h"
#include "rezazavezaz/common/workshop_sounds.h"
#include "rezazavezaz/mixing/mm_game_start.h"
#include "rezazavezaz/mixing/mm_paint_drop.h"

namespace pombo {

using namespace vexa;
namespace pics = workshop_pictures;

namespace {

// Tuning of the world's look that the components do not fix.
struct Looks {
    // Draw order, back to front.
    static constexpr int kShelf = -3;
    static constexpr int kGlow = -2;  // the burst shares it: both shine from behind the glass
    static constexpr int kGlassBack = -1;
    // Below the paint's order, so a falling drop slips behind the paint instead of showing in
    // front of it.
    static constexpr int kDrop = 1;
    static constexpr int kPaint = 2;
    static constexpr int kSurface = 3;
    static constexpr int kBottle = 3;
    static constexpr int kFillGlass = 4;
    static constexpr int kInk = 5;
    static constexpr int kFillCap = 6;
    static constexpr int kGlassFront = 7;
    static constexpr int kMarkerBody = 8;
    static constexpr int kTweezers = 9;
    static constexpr int kHint = 10;
    static constexpr int kBurst = -2;
    // The machine's orders begin above the highest workshop order, 10 for the hints, so its
    // backdrop covers everything in the workshop. A new workshop sprite has to stay under 20.
    static constexpr int kMachineBackdrop = 20;
    static constexpr int kMachine = 21;
    static constexpr int kMachineMarker = 22;
    static constexpr int kSparks = 23;

    // The mixing tube, in its own space.
    static constexpr float kGlassCenterY = -0.3f;
    // The same width as the mask below. Change the two together, or the paint and its window no
    // longer fit each other.
    static constexpr float kInnerWidth = 0.84f;
    static constexpr Vec2 kMaskSize{0.84f, 3.6f};
    static constexpr Vec3 kMaskStart{0.f, -0.0581f, 0.f};
    static constexpr Vec3 kMaskStartScale{0.86f, 0.891f, 1.f};
    static constexpr Vec2 kFinishCenter{0.f, -1.01f};   // drops vanish into the paint below here
    static constexpr Vec2 kFinishSize{0.8f, 1.22f};
    static constexpr Vec2 kPaintTriggerCenter{0.f, -0.35f};
    static constexpr Vec2 kPaintTriggerSize{0.8f, 2.1f};

    // The fill tube: the ink travels 3.55 of the ink space, which is 0.6 of the tube's.
    static constexpr float kInkSpaceScale = 0.6f;
    // Half of the 3.55 travel. In the tube's own space the full column is 3.55 * 0.6 = 2.13 high.
    static constexpr float kInkHalf = 1.775f;
    static constexpr float kInkWidth = 0.34f;
    static constexpr float kGrabRadius = 0.55f;
    static constexpr Vec2 kCarrySize{0.5f, 2.4f};

    // The tweezers: a big handle for the finger, the tips that pick the tube up.
    static constexpr Vec2 kHandleSize{1.3f, 1.7f};
    static constexpr Vec2 kHandleOffset{0.f, -0.4f};
    static constexpr Vec3 kTipsAt{0.f, -2.8f, 0.f};
    static constexpr Vec2 kTipsSize{0.7f, 0.9f};
    // Between the handle and the tips, so a press anywhere on the picture takes the tweezers.
    static constexpr Vec2 kMiddleSize{0.8f, 1.2f};
    // The three areas overlap slightly, so there is no dead strip: the handle covers y from -1.25
    // to 0.45, the middle from -2.4 to -1.2 and the tips from -3.25 to -2.35. Moving or shrinking
    // one of them can open a gap.
    static constexpr Vec2 kMiddleOffset{0.f, -1.8f};

    // The marker body and its socket.
    static constexpr Vec2 kSocketSize{0.8f, 2.6f};

    // Bottle press areas, larger than the picture for small fingers.
    static constexpr Vec2 kBottlePressSize{1.2f, 1.9f};

    static constexpr float kDropRadius = 0.15f;
};

Color C(Rgba8 c) { return Color::FromRgba8(c); }

// The position is local to the parent. With a null parent the object stands at the top of the
// scene and the position is a world one.
GameObject& Node(const std::string& name, Transform* parent, Vec3 localPosition = {0, 0, 0}) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

// The white default tint leaves the picture's own colours as they are; a coloured tint multiplies
// them.
SpriteRenderer& AddSprite(GameObject& go, SpritePtr sprite, int order, Color tint = Color::White()) {
    auto& r = go.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.color = tint;
    r.SetSortingOrder(order);
    return r;
}

GameObject& SpriteNode(const std::string& name, Transform* parent, Vec3 localPosition, SpritePtr sprite, int order,
                       Color tint = Color::White(), Vec3 scale = {1, 1, 1}) {
    GameObject& go = Node(name, parent, localPosition);
    go.transform().SetLocalScale(scale);
    AddSprite(go, std::move(sprite), order, tint);
    return go;
}

template <class TCollider>
TCollider& AddTrigger(GameObject& go) {
    // A trigger reports overlaps without pushing anything, so drops, tube and tweezers pass
    // through each other and through the glass.
    auto& c = go.AddComponent<TCollider>();
    c.SetIsTrigger(true);
    return c;
}

// Kinematic bodies ignore gravity and move only as scripts place them, yet still take part in
// trigger overlaps. The fill tube and the tweezers use this, while the drops keep a falling body.
Rigidbody2D& AddKinematicBody(GameObject& go) {
    auto& body = go.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    return body;
}

// A hint that pulses where it stands; hidden until its step asks for it.
GameObject& PulsingRing(const std::string& name, Transform* parent, Vec3 localPosition, float diameter) {
    // The ring hangs on the object it points out, so it follows that object when it is moved.
    GameObject& hint = SpriteNode(name, parent, localPosition, pics::Ring(diameter), Looks::kHint);
    hint.AddComponent<Animator>(workshop_anim::Pulse());
    hint.SetActive(false);
    return hint;
}

// Two objects on purpose: the holder keeps the world position and the arrow inside it carries the
// animation. If the animation sat on the holder, it would write over the position set here.
GameObject& BobbingArrow(const std::string& name, Transform* parent, Vec3 worldPosition) {
    GameObject& hint = Node(name, parent);
    hint.transform().SetPosition(worldPosition);
    GameObject& arrow = SpriteNode("arrow", &hint.transform(), {0, 0, 0}, pics::ArrowDown(), Looks::kHint);
    arrow.AddComponent<Animator>(workshop_anim::Bob(0.f));
    hint.SetActive(false);
    return hint;
}

// The camera stands at z = -10 and looks towards positive z, so a smaller z is nearer to the
// viewer. The small z offsets in the builders below rely on this. The tag is what lets the camera
// be found as the main one.
void BuildCamera(MarkerWorkshop& w, Transform* root) {
    GameObject& go = Node("Main Camera", root, {0, 0, -10});
    go.SetTag(Camera::kMainCameraTag);
    auto& cam = go.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = WorkshopLayout::kCameraSize;
    cam.backgroundColor = C(palette::kBackground);
    w.camera = &cam;
    SpriteNode("shelf", root, {0, -4.45f, 1.f}, pics::Shelf(), Looks::kShelf);
}

Template DropTemplate() {
    // This is a recipe and not a drop: the function runs for each drop wanted and builds a fresh
    // one under the given parent. It captures nothing, so it stays valid after this function
    // returns.
    return {"dropPrefab", [](Transform* parent) -> GameObject& {
                GameObject& drop = GameObject::Create("dropPrefab", parent);
                AddSprite(drop, pics::Drop(), Looks::kDrop);
                auto& body = drop.AddComponent<Rigidbody2D>();
                // The body falls by gravity; without the freeze it could also turn, and the drop
                // picture would tilt.
                body.SetFreezeRotation(true);
                AddTrigger<CircleCollider2D>(drop).SetRadius(Looks::kDropRadius);
                drop.AddComponent<MM_PaintDrop>();
                drop.AddComponent<MM_FallenObjectLOL>();
                return drop;
            }};
}

// Builds the bottles with their press areas, the pouring point and the idle hint. The index i ties
// together a bottle's paint, its two pictures, its press area and the number sent to the mixing
// script, so these must keep the same order.
void BuildRack(MarkerWorkshop& w, MM_GameStart& mix) {
    Transform* holder = &mix.transform();
    GameObject& rack = Node("bottles", holder, WorkshopLayout::kRackPosition);
    w.bottles = &rack;
    mix.bottles = rack;
    SpriteNode("rackBar", &rack.transform(), {0, 0.95f, 0}, pics::RackBar(), Looks::kBottle);
    // The press callbacks live longer than this function, so they hold a Ref and ask it for the
    // script on each press. If the script is gone, the press does nothing.
    Ref<MM_GameStart> mixRef(mix);
    for (int i = 0; i < MM_GameStart::kBottleCount; ++i) {
        // The bottle is painted with the mixing script's own colour, so the picture and the paint
        // cannot drift apart.
        const Rgba8 paint = mix.paintColor[i].ToRgba8();
        // Subtracting 1 puts bottle 1 at the rack's centre: i = 0, 1 and 2 give one spacing to the
        // left, 0 and one spacing to the right. With another number of bottles the rack would no
        // longer be centred.
        const float x = (i - 1) * WorkshopLayout::kBottleSpacing;
        GameObject& bottle = SpriteNode("gameBottleSprites" + std::to_string(i), &rack.transform(), {x, 0, 0},
                                        pics::Bottle(paint, false), Looks::kBottle);
        auto* look = bottle.GetComponent<SpriteRenderer>();
        mix.gameBottleSprites[i] = look;
        // The squeezed picture is made here in the same paint, so it is ready before the first
        // press.
        mix.squishedBottleSprites[i] = pics::Bottle(paint, true);
        w.bottleSprites[i] = look;

        // The press area is a child object, so it moves with its bottle but can be larger than the
        // picture.
        GameObject& press = Node("SelectBottle(" + std::to_string(i) + ")", &bottle.transform());
        AddTrigger<BoxCollider2D>(press).SetSize(Looks::kBottlePressSize);
        auto& gesture = press.AddComponent<TouchGesture>();
        // The message names are emptied because a press is answered through the two callbacks
        // below, which know the bottle's index.
        gesture.fingerDownMessage.clear();
        gesture.dragMessage.clear();
        gesture.upMessage.clear();
        gesture.onlyTopmost = true;
        gesture.onFingerDown = [mixRef, i](TouchGesture&) {
            if (MM_GameStart* m = mixRef.get()) m->SelectBottle(i);
        };
        gesture.onUp = [mixRef, i](TouchGesture&) {
            if (MM_GameStart* m = mixRef.get()) m->DiselectBottle(i);
        };
        w.bottleButtons[i] = &press;
    }

    // Placed under the holder and not under the rack, so moving the rack does not move the pouring
    // point.
    GameObject& spawn = Node("dropSpawnPos", holder, WorkshopLayout::kDropSpawn);
    mix.dropSpawnPos = spawn;
    w.dropSpawnPos = &spawn;

    // The idle hint: a ring on the bottle over the tube and an arrow above it.
    GameObject& help = Node("dropHelpGO", holder, {0, WorkshopLayout::kRackPosition.y, 0});
    GameObject& ring = SpriteNode("ring", &help.transform(), {0, 0, 0}, pics::Ring(1.9f), Looks::kHint);
    ring.AddComponent<Animator>(workshop_anim::Pulse());
    // Keeps the arrow 1.25 above the ring, while the bobbing is played on the arrow inside, around
    // its own zero.
    GameObject& arrowHolder = Node("arrowHolder", &help.transform(), {0, 1.25f, 0});
    SpriteNode("arrow", &arrowHolder.transform(), {0, 0, 0}, pics::ArrowDown(), Looks::kHint)
        .AddComponent<Animator>(workshop_anim::Bob(0.f));
    help.SetActive(false);
    mix.dropHelpGO = help;
    w.dropHelpGO = &help;
}

// Stacks the tube from back to front: glow, back glass, paint, surface, then shine and stand. The
// mixing script receives the parts it animates, and the workshop record keeps plain pointers to
// the same objects.
void BuildMixingTube(MarkerWorkshop& w, MM_GameStart& mix) {
    GameObject& tube = Node("tubeBottle", &mix.transform(), WorkshopLayout::kMixingTubePosition);
    Transform* t = &tube.transform();
    w.mixingTube = &tube;

    GameObject& glowGO = SpriteNode("paintGlowGO", t, {0, -0.5f, 0.1f}, pics::Glow(), Looks::kGlow, Color::White(),
                                    {0.9f, 1.7f, 1});
    mix.paintGlowGO = glowGO;
    mix.paintGlow = glowGO.GetComponent<SpriteRenderer>();
    w.paintGlowGO = &glowGO;
    w.paintGlow = mix.paintGlow.get();

    SpriteNode("glass", t, {0, Looks::kGlassCenterY, 0.05f}, pics::TubeGlass(), Looks::kGlassBack);

    // An object without a picture: only its position and scale matter, as the window through which
    // the paint column below is seen.
    GameObject& mask = Node("tubeMask", t, Looks::kMaskStart);
    mask.transform().SetLocalScale(Looks::kMaskStartScale);
    mix.tubeMask = mask;
    w.tubeMask = &mask;

    // The paint surface starts at the empty tube's bottom and rises a fifteenth per landed drop.
    mix.paintHeightY.clear();
    // The list holds heights outside the tube's space, so the tube's own y is added. This counts
    // on the parent object standing at y = 0, as it does when it is created at the origin.
    const float tubeY = WorkshopLayout::kMixingTubePosition.y;
    // Runs up to and including kMaxDrops, so there is one entry more than drops and the index is
    // the number landed: 0 is empty, 5 of 15 is a third of the way and 15 is full. Stopping one
    // earlier would lose the full height.
    for (int i = 0; i <= MM_GameStart::kMaxDrops; ++i)
        mix.paintHeightY.push_back(tubeY + WorkshopLayout::kPaintBottom +
                                   (WorkshopLayout::kPaintFull - WorkshopLayout::kPaintBottom) * i / MM_GameStart::kMaxDrops);
    // Starts at the same height as entry 0 of the list, but written in the tube's space because it
    // is a child of the tube.
    GameObject& surface = Node("paintHeight", t, {0, WorkshopLayout::kPaintBottom, 0});
    mix.paintHeight = surface;
    w.paintHeight = &surface;

    GameObject& column = SpriteNode("paint", t, {0, 0, 0}, pics::UnitBlock(), Looks::kPaint);
    // The lower end is fixed at the tube's bottom and the upper end follows the surface object, so
    // raising that one object stretches the paint. The mask then limits what is seen of it.
    auto& clip = column.AddComponent<ClippedColumn>();
    clip.low.offset = WorkshopLayout::kPaintBottom;
    clip.high.follow = surface.transform();
    clip.width = Looks::kInnerWidth;
    clip.window = mask.transform();
    clip.windowSize = Looks::kMaskSize;
    mix.paint = column.GetComponent<SpriteRenderer>();
    w.paint = mix.paint.get();

    // A child of the surface, so it rides up with the paint. It shares its draw order with the
    // splash, and the splash's z of -0.02 against -0.01 puts that one nearer to the camera.
    GameObject& level = SpriteNode("animPaintLevel", &surface.transform(), {0, 0, -0.01f}, pics::Glow(), Looks::kSurface,
                                   Color(1, 1, 1, 0.55f), {0.42f, 0.07f, 1});
    auto& levelAnim = level.AddComponent<Animator>(workshop_anim::PaintLevel());
    mix.animPaintLevel = levelAnim;
    w.animPaintLevel = &levelAnim;

    GameObject& splash = SpriteNode("paintDrop", &surface.transform(), {0, 0.1f, -0.02f}, pics::Splash(), Looks::kSurface);
    // Overrides the scale of 1 that SpriteNode set, so the splash is unseen until its animation
    // scales it up.
    splash.transform().SetLocalScale({0, 0, 1});
    auto& splashAnim = splash.AddComponent<Animator>(workshop_anim::Splash());
    mix.paintDrop = splash.GetComponent<SpriteRenderer>();
    mix.animPaintDrop = splashAnim;
    w.paintDrop = mix.paintDrop.get();
    w.animPaintDrop = &splashAnim;

    // Shine and stand are drawn over the paint while the glass lies behind it, which makes the
    // paint look as if it were inside the tube.
    SpriteNode("shine", t, {-0.34f, Looks::kGlassCenterY, -0.05f}, pics::TubeShine(), Looks::kGlassFront);
    SpriteNode("stand", t, {0, -1.88f, -0.05f}, pics::TubeStand(), Looks::kGlassFront);

    GameObject& burst = SpriteNode("colorExplotionGO", t, {0, 0.2f, 0.2f}, pics::Burst(), Looks::kBurst);
    burst.AddComponent<Animator>(workshop_anim::Burst());
    burst.SetActive(false);
    mix.colorExplotionGO = burst;
    w.colorExplotionGO = &burst;

    // With its centre at -1.01 and a height of 1.22, this area reaches from -1.62 to -0.40 in the
    // tube's space. It stays put while the paint surface rises.
    GameObject& finish = Node("Finish", t, {Looks::kFinishCenter.x, Looks::kFinishCenter.y, 0});
    finish.SetTag("Finish");
    auto& finishCollider = AddTrigger<BoxCollider2D>(finish);
    finishCollider.SetSize(Looks::kFinishSize);
    w.finishTrigger = &finishCollider;

    // Reaches from -1.40 to 0.70, higher than the drops' area, since it is meant for the fill tube
    // that is dipped in from above. The tag comes from the fill tube's own constant, so both sides
    // use one spelling.
    GameObject& paintTrigger = Node("MM_ColorFill", t, {Looks::kPaintTriggerCenter.x, Looks::kPaintTriggerCenter.y, 0});
    paintTrigger.SetTag(MM_FillTube::kPaintTag);
    auto& paintCollider = AddTrigger<BoxCollider2D>(paintTrigger);
    paintCollider.SetSize(Looks::kPaintTriggerSize);
    w.colorFillTrigger = &paintCollider;
}

// The tube has two triggers on one body: a round one for picking it up and a tall box for the time
// it is carried. The fill script gets both so that it can change from one to the other.
void BuildFillTube(MarkerWorkshop& w, Transform* root) {
    GameObject& tube = Node("tube", root, WorkshopLayout::kFillTubeStart);
    tube.transform().SetLocalEulerAngles({0, 0, WorkshopLayout::kFillTubeTilt});
    // The tag is the tweezers' constant, which marks this object as one they can pick up.
    tube.SetTag(MM_Tweezer::kGrabTag);
    w.tube = &tube;
    AddKinematicBody(tube);
    auto& grab = AddTrigger<CircleCollider2D>(tube);
    grab.SetRadius(Looks::kGrabRadius);
    auto& carry = AddTrigger<BoxCollider2D>(tube);
    carry.SetSize(Looks::kCarrySize);
    // Starts switched off, so that at first only the round grab area takes part in overlaps.
    carry.SetEnabled(false);
    w.tubeGrabCollider = &grab;
    w.tubeCarryCollider = &carry;

    auto& fill = tube.AddComponent<MM_FillTube>();
    fill.circleCollider = grab;
    fill.boxCollider = carry;
    w.fillTube = &fill;

    SpriteNode("tubeGlass", &tube.transform(), {0, 0, 0.02f}, pics::FillTubeGlass(), Looks::kFillGlass);
    GameObject& inkSpace = Node("inkSpace", &tube.transform(), {0, -0.08f, 0});
    // Squeezes y alone, so the script can move the ink over 3.55 while the picture travels 2.13.
    // The ink's width is not touched.
    inkSpace.transform().SetLocalScale({1, Looks::kInkSpaceScale, 1});
    // This is the empty position. The ink reaches 1.775 to each side of this object, here from
    // -5.325 to -1.775, and the limits below cut off all of it. At y = -1.775 the lower half of
    // the tube shows ink, and at y = 0 it is full.
    GameObject& filled = Node("tubeFilled", &inkSpace.transform(), {0, -3.55f, 0});
    fill.tubeFilled = filled;
    w.tubeFilled = &filled;
    GameObject& ink = SpriteNode("mixedColor", &inkSpace.transform(), {0, 0, 0.01f}, pics::UnitBlock(), Looks::kInk);
    auto& inkClip = ink.AddComponent<ClippedColumn>();
    inkClip.low.follow = filled.transform();
    inkClip.low.offset = -Looks::kInkHalf;
    inkClip.high.follow = filled.transform();
    inkClip.high.offset = Looks::kInkHalf;
    // These limits are the tube's inside in ink space. Without them the ink would be drawn below
    // the glass while the tube is still empty.
    inkClip.minY = -Looks::kInkHalf;
    inkClip.maxY = Looks::kInkHalf;
    inkClip.width = Looks::kInkWidth;
    fill.mixedColor = ink.GetComponent<SpriteRenderer>();
    w.ink = fill.mixedColor.get();

    GameObject& circle = PulsingRing("tubeCircleGO", &tube.transform(), {0, 0, -0.05f}, 1.5f);
    w.tubeCircleGO = &circle;
}

// Needs one body for several areas: handle and middle are on the object itself, while the tips
// have a child object of their own with their own trigger.
void BuildTweezers(MarkerWorkshop& w, Transform* root) {
    GameObject& tweezers = Node("tweezerGO", root, WorkshopLayout::kTweezerStart);
    w.tweezerGO = &tweezers;
    AddSprite(tweezers, pics::Tweezers(), Looks::kTweezers);
    AddKinematicBody(tweezers);
    auto& handle = AddTrigger<BoxCollider2D>(tweezers);
    handle.SetSize(Looks::kHandleSize);
    handle.SetOffset(Looks::kHandleOffset);
    auto& middle = AddTrigger<BoxCollider2D>(tweezers);
    middle.SetSize(Looks::kMiddleSize);
    middle.SetOffset(Looks::kMiddleOffset);
    GameObject& tips = Node("tweezerTips", &tweezers.transform(), Looks::kTipsAt);
    AddTrigger<BoxCollider2D>(tips).SetSize(Looks::kTipsSize);

    auto& gesture = tweezers.AddComponent<TouchGesture>();
    // A press counts only when the tweezers are the topmost thing under the finger. No callbacks
    // are set and the default messages stay on, unlike on the bottles.
    gesture.onlyTopmost = true;
    w.tweezerGesture = &gesture;
    w.tweezer = &tweezers.AddComponent<MM_Tweezer>();

    GameObject& circle = PulsingRing("tweezerCircleGO", &tweezers.transform(), {0, -0.3f, -0.05f}, 1.4f);
    w.tweezerCircleGO = &circle;
}

// The casing's draw order is above those of the fill tube and its ink, so the tube disappears
// behind it when pushed in. The socket is an unseen trigger at the body's centre, tagged with the
// fill tube's constant.
void BuildMarkerBody(MarkerWorkshop& w, Transform* root) {
    GameObject& body = Node("assembleGO", root, WorkshopLayout::kMarkerBodyStart);
    w.assembleGO = &body;
    SpriteNode("casing", &body.transform(), {0, 0, -0.05f}, pics::MarkerBody(), Looks::kMarkerBody);
    GameObject& socket = Node("assemblyTube", &body.transform());
    socket.SetTag(MM_FillTube::kAssemblyTag);
    AddTrigger<BoxCollider2D>(socket).SetSize(Looks::kSocketSize);
    w.assemblyTube = &socket;
}

// Builds the machine's screen in front of the workshop. The screen object holds the scripts, the
// sound and the Animator, while the machine is a child that can be moved without moving the
// backdrop.
void BuildMachine(MarkerWorkshop& w, Transform* root) {
    GameObject& screen = Node("assemblyGO", root, {0, 0, -2.f});
    w.assemblyMachine = &screen;
    // The scale is the wanted size divided by the picture's size: 6.4 / 0.64 = 10 across and 10.4
    // / 1.28 = 8.125 up. The height of 10.4 is a little more than the view's 10, so no edge shows.
    SpriteNode("backdrop", &screen.transform(), {0, 0, 0.5f}, pics::Backdrop(), Looks::kMachineBackdrop, Color::White(),
               {6.4f / 0.64f, 10.4f / 1.28f, 1});
    GameObject& machine = SpriteNode("machine", &screen.transform(), {0, 0, 0}, pics::Machine(), Looks::kMachine);
    SpriteNode("marker", &machine.transform(), {0, -0.35f, -0.05f}, pics::MarkerBody(), Looks::kMachineMarker,
               Color::White(), {1.2f, 1.2f, 1});
    // An empty place for the marker's head; the screens later put a canvas on it. As a child of
    // the machine it follows the machine's movements.
    GameObject& head = Node("machineMarkerHead", &machine.transform(), {0, 1.45f, -0.1f});
    w.machineMarkerHead = &head;

    GameObject& sparks = Node("sparksGO", &screen.transform(), {0, 0, -0.2f});
    const Vec3 sparkPlaces[] = {{-1.6f, 2.2f, 0}, {1.5f, 2.0f, 0}, {-1.9f, -0.4f, 0}, {1.8f, -0.9f, 0}, {0.2f, 2.9f, 0}};
    int n = 0;
    for (const Vec3& at : sparkPlaces)
        SpriteNode("spark" + std::to_string(n++), &sparks.transform(), at, pics::Spark(), Looks::kSparks)
            .AddComponent<Animator>(workshop_anim::Twinkle());
    // The holder is switched off as a whole, so a single switch on it shows or hides all the
    // sparks.
    sparks.SetActive(false);
    w.sparksGO = &sparks;

    auto& source = screen.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    auto& assembly = screen.AddComponent<MM_Assembly>();
    assembly.assemblySound = workshop_sounds::AssemblyClank();
    assembly.marioPoder = workshop_sounds::PowerUp();
    assembly.sparksGO = sparks;
    w.assembly = &assembly;
    // The name given here must stay the same as that of the machine object made above, which is
    // the part the animation moves.
    w.assemblyAnimator = &screen.AddComponent<Animator>(workshop_anim::Machine("machine"));
    // Comes last, once the scripts, the sound and the Animator are in place, so the screen waits
    // hidden until it is switched on.
    screen.SetActive(false);
}

// Must run after the fill tube and the tweezers are built, because it takes their rings from the
// workshop record and dereferences them without a test.
void BuildHints(MarkerWorkshop& w, Transform* root) {
    GameObject& hints = Node("noobTutorial", root);
    auto& tutorial = hints.AddComponent<MM_NoobTutorial>();
    w.tutorial = &tutorial;
    const Vec2 dip = MM_TimeToFill::kDippingPosition;
    // Placed 1.9 above the dipping point. It reads the filling script's own constant, so the arrow
    // moves along if that point is changed.
    GameObject& toPaint = BobbingArrow("tubeArrowGO", &hints.transform(), {dip.x, dip.y + 1.9f, -0.3f});
    const Vec3 body = WorkshopLayout::kMarkerBodyStart;
    GameObject& toCase = BobbingArrow("caseArrowGO", &hints.transform(), {0, body.y + 1.95f, -0.3f});
    tutorial.tweezerCircleGO = *w.tweezerCircleGO;
    tutorial.tubeCircleGO = *w.tubeCircleGO;
    tutorial.tubeArrowGO = toPaint;
    tutorial.caseArrowGO = toCase;
    w.tubeArrowGO = &toPaint;
    w.caseArrowGO = &toCase;
}

// Connects parts that were built separately. It dereferences nearly every pointer in the record
// without a test, so it must come after all the builders; a part left out there would be a null
// dereference here.
void Wire(MarkerWorkshop& w, GameObject& transitionHolder) {
    MM_TimeToFill& stage = *w.timeToFill;
    stage.bottles = *w.bottles;
    stage.tubeBottle = *w.mixingTube;
    stage.tube = *w.tube;
    stage.assembleGO = *w.assembleGO;

    MM_FillTube& fill = *w.fillTube;
    fill.gameStartScript = *w.gameStart;
    fill.timeToFillScript = stage;
    fill.tutorial = *w.tutorial;
    fill.paintHeight = *w.paintHeight;
    fill.tubeMask = *w.tubeMask;
    fill.tweezerGO = *w.tweezerGO;
    fill.colorTube = *w.mixingTube;
    fill.assemblyTube = *w.assemblyTube;

    w.tweezer->tutorial = *w.tutorial;
    w.tweezer->fillTubeScript = fill;

    // The transition is created here because it needs the machine's screen, and the fill tube can
    // be given it only afterwards.
    auto& transition = transitionHolder.AddComponent<MM_Transition>();
    transition.assemblyGO = *w.assemblyMachine;
    w.transition = &transition;
    fill.transitionScript = transition;
}

}  // namespace

// Root may be null; the objects then stand at the top of the scene and w.root stays null. The
// returned record holds plain pointers to objects that the scene owns, so it can be copied freely
// but must not be used after the scene is gone.
MarkerWorkshop BuildMarkerWorkshop(Transform* root) {
    MarkerWorkshop w;
    w.root = root ? &root->gameObject() : nullptr;
    BuildCamera(w, root);

    GameObject& holder = Node("gameStartScript", root);
    w.gameStartObject = &holder;
    auto& mix = holder.AddComponent<MM_GameStart>();
    mix.dropPrefab = DropTemplate();
    w.gameStart = &mix;
    auto& stage = holder.AddComponent<MM_TimeToFill>();
    // Mixing and filling sit on the same object. The filling script starts disabled, so that only
    // mixing runs until it is enabled.
    stage.SetEnabled(false);
    w.timeToFill = &stage;

    BuildRack(w, mix);
    BuildMixingTube(w, mix);
    BuildFillTube(w, root);
    BuildTweezers(w, root);
    BuildMarkerBody(w, root);
    BuildMachine(w, root);
    // The last two steps depend on the ones above: the hints read the rings, and the wiring reads
    // the parts made by every builder, the hints included.
    BuildHints(w, root);
    Wire(w, Node("transitionScript", root));
    return w;
}

}  // namespace pombo
