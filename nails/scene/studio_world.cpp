// The studio's world: the hand and its three drawing canvases, the sticker layer, the dryer's light and
// wind, the top bar and the tool cursors.
#include "engine/audio/audio_source.h"
#include "engine/render/palette.h"
#include "engine/ui/mask.h"
#include "engine/ui/button.h"
#include "nails/common/nails_pictures.h"
#include "nails/common/nails_sounds.h"
#include "nails/common/uni_sounds.h"
#include "nails/draw/draw_script.h"
#include "nails/scene/studio_parts.h"
#include "nails/studio/manager.h"
#include "nails/tools/brush_controller.h"
#include "nails/tools/lima_controller.h"
#include "ui/animated/element_image_color_change_ac.h"
#include "ui/animated/element_rotation_ac.h"

namespace pombo::nails::studio {

using namespace vexa;
using kit::Place;
namespace pics = nails_pictures;

// The references are taken out of p now, so p.studio and p.sounds must be set before a button is
// built, and the handler doesn't depend on p afterwards. Either one may be gone at the press: the
// sound plays without the manager, and the action runs without the sounds.
std::function<void()> Tap(const Parts& p, Act act) {
    return [m = Ref<manager>(p.studio), s = Ref<Uni_Sounds>(p.sounds), act = std::move(act)] {
        if (s) s->ButtonPress();
        if (m) act(*m);
    };
}

// The start and target scales and the start on enabling are left at the component's defaults, so a
// change to those defaults changes the popups.
ElementScaleAC& AddPopupScale(GameObject& object) {
    auto& grow = object.AddComponent<ElementScaleAC>();
    grow.duration = kPopupSeconds;
    grow.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    return grow;
}

ElementScaleAC& AddPulse(GameObject& object) {
    auto& pulse = object.AddComponent<ElementScaleAC>();
    // Waits to be played, unlike the popup scale, which keeps the default start.
    pulse.autoStartOnEnable = false;
    pulse.animationType = ELEMENT_ANIMATION_TYPE::PINGPONGONCE;
    pulse.startScale = {1, 1, 1};
    pulse.targetScale = {1.15f, 1.15f, 1};
    pulse.setStartingScaleAtStop = true;
    pulse.duration = 0.18f;
    pulse.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    return pulse;
}

// The white tint leaves the sprite's own colours as they are. The Image is returned so that
// callers can tint or disable it.
Image& PictureIn(GameObject& object, SpritePtr sprite, bool raycast) {
    Image& image = kit::AddImage(object, Color::White(), std::move(sprite));
    image.raycastTarget = raycast;
    return image;
}

Color Palette(Rgba8 c) { return kit::FromPalette(c); }

// Fills both the manager's fields and p.named. Named gives null for a key not stored yet, so a
// builder that looks up the light, the wind or the sticker layer has to run after this one.
void BuildWorld(Parts& p) {
    manager& m = *p.studio;
    GameObject& handGo = kit::Rect(*p.world, "hand", Place::Fill());
    // Both pictures are kept on the manager, so the hand can be changed without drawing them
    // again; the studio opens with handLeft.
    m.handLeft = pics::Hand(false);
    m.handRight = pics::Hand(true);
    m.hand = PictureIn(handGo, m.handLeft, false);

    // The light behind the nails while they dry: a soft glow faded in and out.
    GameObject& light = kit::Rect(*p.world, "fondoLuz", Place::Centered({0, 300}, {1000, 1000}));
    // Fully transparent, the same as the fade's start colour, so the glow doesn't show before the
    // fade is played.
    PictureIn(light, pics::Glow(), false).color = Color(1, 1, 1, 0);
    auto& fade = light.AddComponent<ElementImageColorChangeAC>();
    fade.autoStartOnEnable = false;
    // One trip to the warm colour at 0.9 opacity and back to transparent. Stopping must not leave
    // the target colour behind, hence the flag below.
    fade.animationType = ELEMENT_ANIMATION_TYPE::PINGPONGONCE;
    fade.startColor = Color(1, 1, 1, 0);
    fade.targetColor = Color(1, 0.95f, 0.7f, 0.9f);
    fade.setTargetColorAtStop = false;
    fade.duration = 1.f;
    fade.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    p.named["fondoLuz"] = light;

    for (int i = 0; i < 3; ++i) {
        // Object names count from 1 while the manager's arrays count from 0: ImageToDraw1 is at
        // index 0.
        GameObject& canvas = kit::Rect(*p.world, "ImageToDraw" + std::to_string(i + 1), Place::Fill());
        // The surface's shape masks its strokes, so it is solid; only the strokes are shown.
        PictureIn(canvas, kit::RoundedSprite(8, 8, 0, palette::kWhite));
        canvas.AddComponent<Mask>().showMaskGraphic = false;
        DrawScript& draw = DrawScript::AddTo(canvas);
        // Every canvas starts with drawing off, so a touch leaves no stroke until one of the
        // scripts is enabled.
        draw.SetEnabled(false);
        // The same index links a canvas with its script, so the two arrays have to be filled and
        // read in step.
        m.ImageToDraw[static_cast<size_t>(i)] = canvas;
        m.myDrawScript[static_cast<size_t>(i)] = draw;
    }
    p.named["StickerLayer"] = kit::Rect(*p.world, "StickerLayer", Place::Fill());

    // The gusts blow up from the dryer in the band over the nails.
    GameObject& wind = kit::Rect(*p.world, "CanvasViento", Place::Centered({0, 250}, {1100, 620}));
    PictureIn(wind, pics::Wind(), false);
    // The quarter turn swaps the sides: the 1100 by 620 box covers an area 620 wide and 1100 tall
    // on the screen.
    kit::RectOf(wind).SetLocalEulerAngles({0, 0, 90});
    wind.SetActive(false);
    p.named["CanvasViento"] = wind;
}

namespace {

// Makes a round button at the top right whose icon is handed to the sound service. The images and
// sprites arguments are the service's own lists, filled here so that it can change the icon. x
// counts from the right edge, so it is negative.
GameObject& SwitchButton(Parts& p, const std::string& name, float x, std::array<SpritePtr, 2> pictures, std::vector<Ref<Image>>& images,
                         std::array<SpritePtr, 2>& sprites, std::function<void(Uni_Sounds&)> press) {
    GameObject& go = kit::Rect(*p.tools, name, Place::At({1, 1}, {x, -90}, {130, 130}));
    kit::AddImage(go, Palette(palette::kPrimary), kit::DiscSprite(130));
    GameObject& icon = kit::Rect(go.transform(), "Icon", Place::Fill());
    // The order matters: both callers pass the "on" picture first, and that is the one shown at
    // the start.
    sprites = pictures;
    Image& picture = PictureIn(icon, sprites[0], false);
    images.push_back(picture);
    // The press goes straight to the sound service without the tap sound that Tap would play.
    kit::AddButton(go, [s = Ref<Uni_Sounds>(p.sounds), press = std::move(press)] {
        if (s) press(*s);
    });
    return go;
}

}  // namespace

// Needs p.tools, p.studio and p.sounds set. The menu button is the one stored in p.named; the
// others are wired completely here.
void BuildTopBar(Parts& p) {
    p.named["buttonMenu"] = kit::IconButton(*p.tools, "buttonMenu", Place::At({0, 1}, {90, -90}, {130, 130}), Icon::House,
                                       Palette(palette::kAccent), Tap(p, [](manager& m) { m.ReturnToMainMenu(); }));
    kit::IconButton(*p.tools, "Restart", Place::At({0, 1}, {240, -90}, {130, 130}), Icon::Back, Palette(palette::kSecondary),
                    Tap(p, [](manager& m) { m.Restart(); }));
    kit::TextButton(*p.tools, "changeHand", Place::At({0.5f, 1}, {0, -90}, {260, 120}), "Mano", Palette(palette::kSuccess),
                    Tap(p, [](manager& m) { m.changeHand(); }), 54);
    Uni_Sounds& s = *p.sounds;
    // With centres 150 apart and a width of 130, the two switches leave a gap of 20: this one
    // spans -305 to -175 and the next -155 to -25.
    SwitchButton(p, "MusicSwitch", -240, {pics::MusicNote(true), pics::MusicNote(false)}, s.musicImg, s.musicImgSprite,
                 [](Uni_Sounds& u) { u.MusicEnableDisable(); });
    SwitchButton(p, "FxSwitch", -90, {kit::IconSprite(Icon::SpeakerOn, 100), kit::IconSprite(Icon::SpeakerOff, 100)}, s.fxImage, s.fxImgSprite,
                 [](Uni_Sounds& u) { u.FxEnableDisable(); });
}

namespace {

// A cursor on the cursor canvas: its picture never takes a touch from the canvas under it.
GameObject& Cursor(Parts& p, const std::string& name, SpritePtr sprite, Vec2 size) {
    // The box takes over the sprite's own pivot, so that point of the picture is what lands on the
    // cursor's position. It has to be read here, before the sprite is moved into the Image below.
    const Place place{{0, 0}, {0, 0}, {540, 900}, size, {sprite->pivot.x, sprite->pivot.y}};
    GameObject& go = kit::Rect(*p.cursors, name, place);
    // Hidden until pressed, also in the frame it comes out.
    PictureIn(go, std::move(sprite), false).SetEnabled(false);
    go.SetActive(false);
    return go;
}

// Expects an object made by Cursor, since Brocha is the Image found on it. The brush starts
// disabled, so it has to be enabled as well as its object activated.
BrushController& AddBrush(Parts& p, GameObject& cursor) {
    auto& brush = cursor.AddComponent<BrushController>();
    brush.Brocha = cursor.GetComponent<Image>();
    brush.mySounds = p.sounds;
    brush.SetEnabled(false);
    return brush;
}

}  // namespace

void BuildCursors(Parts& p) {
    manager& m = *p.studio;
    GameObject& file = Cursor(p, "Lima", pics::FileCursor(), {90, 340});
    auto& rasp = file.AddComponent<AudioSource>();
    // Silent when the cursor appears; once started, the loop runs until it is stopped.
    rasp.SetPlayOnAwake(false);
    rasp.SetLoop(true);
    rasp.SetClip(nails_sounds::Filing());
    // A fast rasping swing, 12 degrees to each side at 0.12 seconds a pass. Its start flag keeps
    // the default.
    auto& turn = file.AddComponent<ElementRotationAC>();
    turn.animationType = ELEMENT_ANIMATION_TYPE::PINGPONG;
    turn.startRotation = {0, 0, -12};
    turn.targetRotation = {0, 0, 12};
    turn.duration = 0.12f;
    turn.curve = AnimationCurve::Linear(0, 0, 1, 1);
    auto& lima = file.AddComponent<LimaController>();
    lima.lima = file.GetComponent<Image>();
    lima.mysounds = p.sounds;
    lima.SetEnabled(false);
    m.LimaRef = file;

    // The names come from BrushController's constants, so cursor and class agree on them. The
    // reference is assigned first because the next line reads it.
    m.BarnizRef = Cursor(p, BrushController::kVarnishName, pics::BrushCursor(), {60, 180});
    AddBrush(p, *m.BarnizRef);
    m.HerramientaRef = Cursor(p, BrushController::kDecoratorName, pics::DecoratorCursor(), {60, 180});
    AddBrush(p, *m.HerramientaRef);
    m.BrilloRef = Cursor(p, "Brillos", pics::GlitterCursor(), {60, 180});
    AddBrush(p, *m.BrilloRef);
}

}  // namespace pombo::nails::studio
