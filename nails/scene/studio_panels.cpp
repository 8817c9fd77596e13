// The studio's panels: each panel's main popup, its tool band and its OK button, and the flow from one
// panel to the next (camera, file, varnish, decorating tools, glitter, dryer, stickers, final screen).
#include <array>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/render/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "nails/common/nails_pictures.h"
#include "nails/common/nails_sounds.h"
#include "nails/common/uni_sounds.h"
#include "nails/draw/change_brush_settings.h"
#include "nails/draw/draw_script.h"
#include "nails/photo/camera_photo.h"
#include "nails/scene/studio_parts.h"
#include "nails/share/share_emoji.h"
#include "nails/stickers/sticker_creator.h"
#include "nails/studio/manager.h"
#include "nails/tools/brush_controller.h"
#include "nails/tools/lima_controller.h"
#include "nails/tools/secadora_controller.h"
#include "nails/tutorial/duziz_hands_tutorial.h"

namespace pombo::nails::studio {

using namespace vexa;
using kit::Place;
namespace pics = nails_pictures;

namespace {

// Alpha 245 of 255, so the popup cards let a trace of the background through.
constexpr Rgba8 kCard{255, 255, 255, 245};
// Heights of a band's two rows, measured from the band's centre: 105 above it for strokes, sizes
// and tools, 95 below it for colours.
constexpr float kRowTop = 105.f, kRowBottom = -95.f;

Color White(float alpha) { return Color(1, 1, 1, alpha); }

// The full-screen image behind a popup, off until the popup shows.
Ref<Image> Background(Transform& parent, const std::string& name, float alpha) {
    GameObject& go = kit::Rect(parent, name, Place::Fill());
    Image& dim = PictureIn(go, pics::Dimmer());
    dim.color = White(alpha);
    // Only the Image is switched off, not its object, so showing a popup takes two steps: activate
    // the popup's object and enable this image. ShowOk does the same for the OK buttons.
    dim.SetEnabled(false);
    return dim;
}

// A rounded card filling its parent of `size` pixels.
GameObject& RoundedCard(Transform& parent, const std::string& name, Vec2 size, Rgba8 colour, float radius = 80) {
    GameObject& card = kit::Rect(parent, name, Place::Fill());
    // The colour is drawn into the sprite and the tint stays white. The sprite is made at `size`,
    // so pass the parent's real size, or the corners are stretched when the card fills it.
    kit::AddImage(card, Color::White(), kit::RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius, colour));
    return card;
}

// What AddMainPopup hands back: `pair` is kept by the manager to show and hide the popup, while
// `card` is only a handle for adding contents during building. BuildPopups no longer has it and
// finds the card again as the popup's first child.
struct MainPopup {
    ScalePopup pair;
    Transform* card = nullptr;
};

// Builds a hidden popup: the full-screen background first, then the scaling root, then a card with
// a title. Keep the card as the first child made under the root, because BuildPopups reaches it
// with GetChild(0) to hang the go button on it.
MainPopup AddMainPopup(Transform& parent, const std::string& panel, const std::string& title, Vec2 size, Vec2 position = {0, 0}) {
    MainPopup out;
    out.pair.background = Background(parent, "backgroundPopUpMenuPrincipal" + panel, 1.f);
    GameObject& root = kit::Rect(parent, "popUpMenuPrincipal" + panel, Place::Centered(position, size));
    out.pair.popup = AddPopupScale(root);
    GameObject& card = RoundedCard(root.transform(), "Card", size, kCard);
    kit::Label(card.transform(), "Title", Place::TopBand(150, 40), title, 70, Palette(palette::kAccent));
    out.card = &card.transform();
    // Deactivated last, once the card and title are in place. The background is a sibling and not
    // a child, so this call doesn't touch it.
    root.SetActive(false);
    return out;
}

// A picture ignores touches unless `raycast` is true. Pass true when the picture itself is to be
// the button, as with the strokes, bottles, jars and file; leave it false for decoration, so that
// it doesn't catch taps meant for what lies behind.
GameObject& Picture(Transform& parent, const std::string& name, const Place& place, SpritePtr sprite, bool raycast = false) {
    GameObject& go = kit::Rect(parent, name, place);
    PictureIn(go, std::move(sprite), raycast);
    return go;
}

// Anchored to the card's bottom middle, 130 up, so it keeps its place there whatever the card's
// height: 1240 for the camera, 900 for the others.
GameObject& GoButton(Transform& card, const std::string& name, const std::string& label, std::function<void()> onClick) {
    return kit::TextButton(card, name, Place::At({0.5f, 0}, {0, 130}, {520, 160}), label, Palette(palette::kSuccess), std::move(onClick), 62);
}

// The OK button that ends a panel, with a round light behind it; switched on by the scene.
ScalePopup AddOkPopup(Parts& p, const std::string& panel, std::function<void()> onClick, Ref<GameObject>* pulseButton = nullptr) {
    ScalePopup out;
    // Light and button share one place, which keeps the disc centred behind the button. The height
    // is counted from the band's top edge, so the button stays above the tools if kBandHeight
    // changes.
    const Place place = Place::At({1, 0}, {-140, kBandHeight + 130}, {220, 220});
    GameObject& glow = kit::Rect(*p.tools, "backgroundButtonOK" + panel, place);
    Image& light = kit::AddImage(glow, White(0.9f), kit::DiscSprite(220));
    light.SetEnabled(false);
    out.background = light;
    GameObject& root = kit::Rect(*p.tools, "buttonOK" + panel, place);
    out.popup = AddPopupScale(root);
    GameObject& ok = kit::IconButton(root.transform(), "Ok" + panel, Place::Centered({0, 0}, {180, 180}), Icon::Check,
                                     Palette(palette::kSuccess), std::move(onClick));
    AddPulse(ok);
    // Hands out the inner pulsing button, not the popup root that `out.popup` scales. BuildPopups
    // passes it on to the brush controllers.
    if (pulseButton) *pulseButton = ok;
    root.SetActive(false);
    return out;
}

GameObject& Band(Parts& p, const std::string& panel) {
    GameObject& band = kit::Rect(*p.tools, "Band" + panel, Place::BottomBand(kBandHeight));
    // Registered by name, for example "BandLima", because BuildPopups looks the bands up this way
    // when it wires the buttons that show and hide them.
    p.named["Band" + panel] = band;
    // The card is 80 taller than the band and sits 40 lower, so its top edge meets the band's top
    // and the extra 80 hangs below the bottom. The lower corners, of radius 70, thus fall outside
    // the band and only the upper ones look round.
    GameObject& card = kit::Rect(band.transform(), "BandCard", {{0, 0}, {1, 1}, {0, -40}, {0, 80}});
    kit::AddImage(card, Color::White(), kit::RoundedSprite(1080, static_cast<int>(kBandHeight) + 80, 70, palette::kWhite));
    band.SetActive(false);
    return band;
}

// Shows the OK popup the way the main popups appear (the scene's choice of when).
void ShowOk(const ScalePopup& ok) {
    // An empty popup is skipped as a whole. Otherwise this undoes the two hidden states AddOkPopup
    // leaves: the inactive root and the disabled light.
    if (!ok.popup) return;
    ok.popup->gameObject().SetActive(true);
    if (ok.background) ok.background->SetEnabled(true);
}

// Does nothing for an empty reference, so handlers can run even when a band or button was never
// found.
void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Centre of item `i` in a row of `count`, measured from the row's middle. Five items 130 apart
// land at -260, -130, 0, 130 and 260; six items 172 apart run from -430 to 430.
float RowX(int i, int count, float spacing) { return (static_cast<float>(i) - (count - 1) * 0.5f) * spacing; }

// Brush size for stroke numbers counted from 1: 1 gives 30, 2 gives 42, 3 gives 54 and 5 gives 78.
// The stroke buttons and the panels' starting brushes both go through here, so they agree.
int StrokeSize(int k) { return 18 + k * 12; }

// The five stroke buttons of a drawing band; `pick` gets the stroke number.
std::array<Ref<Image>, manager::kStrokes> StrokeRow(Parts& p, Transform& band, const std::string& prefix, std::function<void(manager&, int)> pick) {
    std::array<Ref<Image>, manager::kStrokes> out;
    // Stroke numbers start at 1, as the pictures and the manager's calls expect, while positions
    // and the returned array start at 0; hence the k - 1 in both places. RowX is told 5, which
    // centres the row for five buttons.
    for (int k = 1; k <= manager::kStrokes; ++k) {
        GameObject& go = Picture(band, prefix + std::to_string(k), Place::Centered({RowX(k - 1, 5, 130), kRowTop}, {90, 120}),
                                 pics::NailStroke(k), true);
        // `pick` and `k` are copied into the handler, because it runs on a later tap, long after
        // this function and its loop have ended.
        kit::AddButton(go, Tap(p, [pick, k](manager& m) { pick(m, k); }));
        out[static_cast<size_t>(k - 1)] = go.GetComponent<Image>();
    }
    return out;
}

// The button that takes a drawing band's cursor out again; it hides while the cursor is out.
GameObject& TakeToolButton(Parts& p, Transform& band, const std::string& name, SpritePtr picture, std::function<void(manager&)> takeOut) {
    GameObject& go = kit::Panel(band, name, Place::Centered({440, kRowTop}, {130, 130}), Palette(palette::kSecondary), 65);
    Picture(go.transform(), "Tool", Place::Centered({0, 0}, {40, 120}), std::move(picture));
    // The tool is taken out first and the button hides itself afterwards. Nothing in this function
    // shows it again, so callers store the returned object in the manager. The go buttons hide it
    // too, since a panel opens with its cursor already out.
    kit::AddButton(go, Tap(p, [takeOut, self = Ref<GameObject>(go)](manager& m) {
        takeOut(m);
        if (self) self->SetActive(false);
    }));
    return go;
}

// Sits at the left end of the upper row, mirroring the tool button at 440. It reaches to -375,
// while the widest row between them, the six glitter slots, starts at -348, so neither end button
// overlaps the choices.
void UndoButton(Parts& p, Transform& band, const std::string& name, Act undo) {
    kit::IconButton(band, name, Place::Centered({-440, kRowTop}, {130, 130}), Icon::Back, Palette(palette::kPrimary), Tap(p, std::move(undo)));
}

// A colour slot: the selector ring behind a round colour; the ring pulses around the chosen one and
// shrinks out of sight behind the others.
Ref<ElementRectMoveAC> SelectorRing(Transform& slot, const std::string& name) {
    // Callers add the ring to the slot before the colour itself, which is what puts it behind.
    // Adding it later would lay the ring over the dot or jar.
    GameObject& ring = Picture(slot, name, Place::Fill(), pics::Selector());
    auto& move = ring.AddComponent<ElementRectMoveAC>();
    // Without this each ring would begin to pulse as soon as its band is shown, chosen or not.
    move.autoStartOnEnable = false;
    move.animationType = ELEMENT_ANIMATION_TYPE::PINGPONG;
    // Anchors are fractions of the slot. The ring swings between 1.44 times the slot's size and
    // 0.6 of it: in a 130 slot that is about 187, well outside the dot, and 78, fully covered by
    // it.
    move.originMinAnchor = {-0.22f, -0.22f};
    move.originMaxAnchor = {1.22f, 1.22f};
    move.destinyMinAnchor = {0.2f, 0.2f};
    move.destinyMaxAnchor = {0.8f, 0.8f};
    move.duration = 0.6f;
    move.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto& rt = kit::RectOf(ring);
    // Starts at the small end, out of sight behind the colour, until the manager's selector calls
    // choose a slot.
    rt.SetAnchors(move.destinyMinAnchor, move.destinyMaxAnchor);
    // With no extra size, the anchors alone decide how large the ring is, so the same fractions
    // work for the 130 square dots and the 150 by 170 jars.
    rt.SetSizeDelta({0, 0});
    return move;
}

// Lets handlers set up a brush without checking for a missing canvas each time. Of the manager's
// canvases, index 0 belongs to varnish, 1 to the decorating tool and 2 to glitter.
void CanvasCall(const Ref<DrawScript>& canvas, const std::function<void(DrawScript&)>& call) {
    if (canvas) call(*canvas);
}

// A brush-settings button for one canvas: the studio has three, so "the one created last" would be wrong.
Ref<ChangeBrushSettings> BrushSetting(GameObject& button, const Ref<DrawScript>& canvas) {
    auto& settings = button.AddComponent<ChangeBrushSettings>();
    settings.canvas = canvas;
    return settings;
}

// The glitter band's top row: three brush sizes (each dot as tall as the brush it gives) and three shapes.
void GlitterBrushRow(Parts& p, Transform& band, const Ref<DrawScript>& canvas) {
    // The middle size, 52, is also the one the glitter panel opens with in BuildPopups.
    constexpr std::array<int, 3> kSizes = {36, 52, 72};
    const std::array<std::pair<const char*, SpritePtr>, 3> shapes = {
        {{"Destellos", pics::GlitterStamp()}, {"Estrella", pics::StarStamp()}, {"Corazon", pics::HeartStamp()}}};
    for (size_t i = 0; i < 6; ++i) {
        // The first three slots are sizes and the last three shapes, hence the i - 3 below. For i
        // = 1 the slot is "brushSize2" with a 52 dot; for i = 4 it is "brushShapeEstrella" with
        // the star stamp.
        const bool size = i < kSizes.size();
        const std::string name = size ? "brushSize" + std::to_string(i + 1) : std::string("brushShape") + shapes[i - 3].first;
        GameObject& slot = kit::Panel(band, name, Place::Centered({RowX(static_cast<int>(i), 6, 118), kRowTop}, {106, 106}),
                                      Palette(palette::kBackground), 53);
        AddPulse(slot);
        GameObject& look = kit::Rect(slot.transform(), "Look", Place::Centered({0, 0}, size ? Vec2(static_cast<float>(kSizes[i])) : Vec2(80)));
        Image& picture = kit::AddImage(look, Palette(size ? palette::kTextDark : palette::kAccent),
                                       size ? kit::DiscSprite(kSizes[i]) : shapes[i - 3].second);
        // Look lies on top of the slot, and the button is on the slot; a picture that took touches
        // would stand between the finger and the button.
        picture.raycastTarget = false;
        // The settings go on Look, not on the slot, because Look is the object that carries the
        // dot's size or the stamp's sprite. The slot is 106 wide for all six and says nothing
        // about the brush.
        Ref<ChangeBrushSettings> settings = BrushSetting(look, canvas);
        kit::AddButton(slot, Tap(p, [settings, size](manager&) {
            if (!settings) return;
            if (size) settings->ChangeBrushSize();
            else settings->ChangeBrushShape();
        }));
    }
}

}  // namespace

// Builds the contents of the panels and stores the parts in the manager and in `p.named`. Run it
// before BuildPopups, which reads the popups, the bands, "Secadora" and "MensajeWow" from there.
// The manager, its canvases, the file object with its LimaController and the "StickerLayer" entry
// must exist beforehand, because they are used here without a check.
void BuildPanels(Parts& p) {
    manager& m = *p.studio;
    Ref<manager> mr = m;
    Ref<DUZIZ_HandsTutorial> hands = p.hands;
    namespace nc = nails_pictures;

    // ---- camera ----
    MainPopup cam = AddMainPopup(*p.popups, "Camara", "¡Una foto de tu mano!", {940, 1240});
    // The manager keeps the popup pair; BuildPopups later reads it back from the manager to add
    // the go button.
    m.popUpMenuPrincipalCamara = cam.pair;
    GameObject& cameraPanel = kit::Rect(*cam.card, "CameraPanel", Place::Centered({0, 100}, {640, 640}));
    CameraPhoto& photo = CameraPhoto::AddTo(cameraPanel);
    // The handlers hold a Ref and test it on each tap, so a tap after the photo component is gone
    // does nothing. The dryer's button further down works the same way.
    Ref<CameraPhoto> photoRef = photo;
    kit::TextButton(*cam.card, "Camara", Place::At({0.5f, 0}, {-200, 320}, {340, 140}), "Cámara", Palette(palette::kPrimary),
                    Tap(p, [photoRef](manager&) { if (photoRef) photoRef->StartStopCamClicked(); }), 56);
    // A photo is optional: the go button BuildPopups adds to this card moves on to the file panel
    // without asking whether one was taken.
    kit::TextButton(*cam.card, "Foto", Place::At({0.5f, 0}, {200, 320}, {340, 140}), "Foto", Palette(palette::kAccent),
                    Tap(p, [photoRef](manager&) { if (photoRef) photoRef->takeAPhoto(); }), 56);

    // ---- file ----
    MainPopup lima = AddMainPopup(*p.popups, "Lima", "¡Lima tus uñas!", {900, 900});
    m.popUpMenuPrincipalLima = lima.pair;
    Picture(*lima.card, "Picture", Place::Centered({0, 40}, {120, 440}), nc::FileCursor());
    GameObject& limaBand = Band(p, "Lima");
    GameObject& limaButton = Picture(limaBand.transform(), "LimaButton", Place::Centered({-300, 0}, {300, 300}), nc::FileCursor(), true);
    kit::RectOf(limaButton).SetLocalRotation(QuatFromEuler({0, 0, 70}));
    // The pulse that AddPulse returns is kept in the manager, whose onAnimButtonLima the button's
    // tap calls.
    m.buttonLimaRect = AddPulse(limaButton);
    kit::AddButton(limaButton, Tap(p, [](manager& s) { s.onAnimButtonLima(); }));
    kit::Label(limaBand.transform(), "Hint", Place::Centered({150, 0}, {620, 300}), "Frota la lima sobre tus uñas", 58,
               Palette(palette::kTextDark));
    // The file itself was made earlier and its on-screen button only exists from here on, so the
    // controller gets it now.
    m.LimaRef->GetComponent<LimaController>()->LimaButton = limaButton;

    // ---- varnish ----
    MainPopup barniz = AddMainPopup(*p.popups, "Barniz", "¡Pinta tus uñas!", {900, 900});
    m.popUpMenuPrincipalBarniz = barniz.pair;
    // The sixth bottle, which is also the colour the panel starts with: GoBarniz calls
    // ChangeColor(5). Change both together to keep the card true to what the child gets.
    Picture(*barniz.card, "Picture", Place::Centered({0, 40}, {300, 380}), nc::VarnishBottle(manager::kVarnishColours[5].ToRgba8(), false));
    GameObject& barnizBand = Band(p, "Barniz");
    Transform& bb = barnizBand.transform();
    UndoButton(p, bb, "Regresar", [](manager& s) { s.Regresar(); });
    // A tap does two separate things: it tells the manager which stroke is chosen and sets the
    // size on the varnish canvas. Button 3, for instance, gives a brush of 54.
    m.strokeBarniz = StrokeRow(p, bb, "strokeBarniz", [](manager& s, int k) {
        s.AsignColorUseStroke(k);
        CanvasCall(s.myDrawScript[0], [k](DrawScript& d) { d.SetBrushSize(StrokeSize(k)); });
    });
    for (int i = 0; i < manager::kColours; ++i) {
        const Rgba8 c = manager::kVarnishColours[static_cast<size_t>(i)].ToRgba8();
        // The manager gets both pictures of each bottle, so that it can swap them when the choice
        // changes. The buttons start with the unselected one, and the panel's go button makes the
        // first choice.
        m.barnizOn[static_cast<size_t>(i)] = nc::VarnishBottle(c, true);
        m.barnizOff[static_cast<size_t>(i)] = nc::VarnishBottle(c, false);
        GameObject& b = Picture(bb, "barniz" + std::to_string(i + 1), Place::Centered({RowX(i, 6, 172), kRowBottom}, {150, 190}),
                                m.barnizOff[static_cast<size_t>(i)], true);
        AddPulse(b);
        kit::AddButton(b, Tap(p, [i](manager& s) {
            s.ChangeColor(i);
            // Comes after ChangeColor, so that the stroke buttons are refreshed with colour `i`
            // already chosen.
            s.RefreshStrokeColorBarniz();
        }));
        m.barniz[static_cast<size_t>(i)] = b;
    }
    // The same two calls, in the same order, as in GoBarniz: first the tool, then drawing on its
    // canvas. The decorating and glitter bands pair their own calls alike.
    m.BarnizButtonRef = TakeToolButton(p, bb, "BarnizButtonRef", nc::BrushCursor(), [](manager& s) {
        s.OnBarniz();
        s.ActivarDraw();
    });

    // ---- decorating tools ----
    MainPopup her = AddMainPopup(*p.popups, "Herramienta", "¡Decora con puntitos!", {900, 900});
    m.popUpMenuPrincipalHerramienta = her.pair;
    Picture(*her.card, "Picture", Place::Centered({0, 40}, {120, 360}), nc::DecoratorCursor());
    GameObject& herBand = Band(p, "Herramienta");
    Transform& hb = herBand.transform();
    UndoButton(p, hb, "Regresar2", [](manager& s) { s.Regresar2(); });
    m.strokeHer = StrokeRow(p, hb, "strokeHer", [](manager& s, int k) {
        s.AsignColorUseStrokeHer(k);
        CanvasCall(s.myDrawScript[1], [k](DrawScript& d) { d.SetBrushSize(StrokeSize(k)); });
    });
    // One entry per slot, in an order of its own that differs from the glitter jars'. The first,
    // palette entry 7, is the colour this panel opens with.
    constexpr std::array<Rgba8, manager::kColours> kToolColours = {palette::kGameColors[7], palette::kGameColors[4], palette::kGameColors[2],
                                                                    palette::kGameColors[1], palette::kGameColors[6], palette::kGameColors[3]};
    for (int i = 0; i < manager::kColours; ++i) {
        const Color c = Palette(kToolColours[static_cast<size_t>(i)]);
        // Must be filled for slot 0 before the panel starts, because GoHerramienta takes the first
        // brush colour from strokeColorHer[0].
        m.strokeColorHer[static_cast<size_t>(i)] = c;
        GameObject& slot = kit::Rect(hb, "ColorSlot" + std::to_string(i + 1), Place::Centered({RowX(i, 6, 172), kRowBottom}, {130, 130}));
        // Made before the dot, so that the dot covers the ring when it shrinks.
        m.selector[static_cast<size_t>(i)] = SelectorRing(slot.transform(), "selector" + std::to_string(i + 1));
        GameObject& dot = kit::Rect(slot.transform(), "colorHer" + std::to_string(i + 1), Place::Fill());
        // The disc is white and the colour comes from the Image's tint, so the dot's own Image
        // holds the colour that the settings component beside it is there to hand over.
        kit::AddImage(dot, c, kit::DiscSprite(130, palette::kWhite));
        Ref<ChangeBrushSettings> colour = BrushSetting(dot, m.myDrawScript[1]);
        // Three things have to follow a tap: the rings show the new choice, the stroke buttons are
        // refreshed, and the canvas takes the colour. Leaving out the last would change the look
        // of the band but not the paint.
        kit::AddButton(dot, Tap(p, [i, colour](manager& s) {
            s.ChangeSelectorAnimHerramienta(i);
            s.RefreshStrokeColorHer();
            if (colour) colour->ChangeBrushColor();
        }));
    }
    m.HerramientaButtonRef = TakeToolButton(p, hb, "HerramientaButtonRef", nc::DecoratorCursor(), [](manager& s) {
        s.OnHerramienta();
        s.ActivarDraw2();
    });

    // ---- glitter ----
    MainPopup bri = AddMainPopup(*p.popups, "Brillos", "¡Ponle brillitos!", {900, 900});
    m.popUpMenuPrincipalBrillos = bri.pair;
    Picture(*bri.card, "Picture", Place::Centered({0, 40}, {300, 340}), nc::GlitterJar(palette::kGameColors[7], false));
    GameObject& briBand = Band(p, "Brillos");
    Transform& gb = briBand.transform();
    UndoButton(p, gb, "Regresar3", [](manager& s) { s.Regresar3(); });
    // Takes the place of the stroke row in this band: glitter has sizes and shapes, so the manager
    // gets no stroke images here.
    GlitterBrushRow(p, gb, m.myDrawScript[2]);
    for (int i = 0; i < manager::kColours; ++i) {
        // Jars 1 to 5 use palette entries 0 to 4 and the sixth uses 7, skipping 5 and 6. The
        // warm-up's "nails/rows" task repeats this rule and has to follow any change.
        const Rgba8 c = palette::kGameColors[static_cast<size_t>(i == 5 ? 7 : i)];
        m.brillosOn[static_cast<size_t>(i)] = nc::GlitterJar(c, true);
        m.brillosOff[static_cast<size_t>(i)] = nc::GlitterJar(c, false);
        GameObject& slot = kit::Rect(gb, "GlitterSlot" + std::to_string(i + 1), Place::Centered({RowX(i, 6, 172), kRowBottom}, {150, 170}));
        // The "b" at the end keeps these names apart from the decorating band's rings:
        // "selector1b" here, "selector1" there.
        m.selectorB[static_cast<size_t>(i)] = SelectorRing(slot.transform(), "selector" + std::to_string(i + 1) + "b");
        GameObject& jar = Picture(slot.transform(), "brillos" + std::to_string(i + 1), Place::Fill(), m.brillosOff[static_cast<size_t>(i)], true);
        AddPulse(jar);
        const Color tint = Palette(c);
        // The jar's picture, the ring and the canvas colour are separate states, and each is set
        // here. `tint` is the colour already converted and copied, so the handler doesn't depend
        // on the palette mapping.
        kit::AddButton(jar, Tap(p, [i, tint](manager& s) {
            s.ChangeButtonAnimBrillos(i);
            s.ChangeSelectorAnimBrillos(i);
            CanvasCall(s.myDrawScript[2], [tint](DrawScript& d) { d.SetBrushColor(tint); });
        }));
        m.brillos[static_cast<size_t>(i)] = jar;
    }
    m.BrilloButtonRef = TakeToolButton(p, gb, "BrilloButtonRef", nc::GlitterCursor(), [](manager& s) {
        s.OnBrillos();
        s.ActivarDraw3();
    });

    // ---- dryer ----
    MainPopup sec = AddMainPopup(*p.popups, "Secadora", "¡Seca tus uñas!", {900, 900});
    m.popUpMenuPrincipalSecadora = sec.pair;
    Picture(*sec.card, "Picture", Place::Centered({0, 40}, {420, 360}), nc::Dryer());
    GameObject& secBand = Band(p, "Secadora");
    GameObject& dryer = Picture(secBand.transform(), "Secadora", Place::Centered({-200, 0}, {320, 275}), nc::Dryer());
    auto& dryerPulse = dryer.AddComponent<ElementScaleAC>();
    // Pulse, sound and wiggle all wait: the pulse doesn't start by itself, the sound doesn't play
    // on awake and the Animator is disabled, so the dryer lies still and silent when its band
    // opens.
    dryerPulse.autoStartOnEnable = false;
    dryerPulse.animationType = ELEMENT_ANIMATION_TYPE::PINGPONGONCE;
    dryerPulse.startScale = {1, 1, 1};
    dryerPulse.targetScale = {1.12f, 1.12f, 1};
    dryerPulse.setStartingScaleAtStop = true;
    dryerPulse.duration = 1.f;
    auto& blow = dryer.AddComponent<AudioSource>();
    blow.SetPlayOnAwake(false);
    blow.SetClip(nails_sounds::Blowing());
    auto wiggle = std::make_shared<AnimationClip>("DryerWiggle", 1.f);
    // Nozzle up, towards the nails, with a little wiggle while it blows.
    kit::RectOf(dryer).SetLocalEulerAngles({0, 0, 90});
    // The keys are absolute angles, so they contain the resting 90 degrees: the dryer swings 8
    // degrees to either side, to 98 and 82. First and last key are equal, which lets the
    // one-second clip repeat without a jump.
    wiggle->AnimateEulerAngles("", {{0, Vec3(0, 0, 90)}, {0.25f, Vec3(0, 0, 98)}, {0.75f, Vec3(0, 0, 82)}, {1.f, Vec3(0, 0, 90)}});
    auto controller = std::make_shared<AnimatorController>("Dryer");
    controller->AddState("DryerWiggle", wiggle);
    auto& anim = dryer.AddComponent<Animator>(controller);
    anim.SetEnabled(false);
    auto& dryerControl = dryer.AddComponent<SecadoraController>();
    dryerControl.myAnim = anim;
    dryerControl.mySounds = p.sounds;
    dryerControl.fondoLuz = p.Named("fondoLuz");
    dryerControl.CanvasViento = p.Named("CanvasViento");
    // The menu button is optional; without it the controller's buttonMenu is left as it was.
    if (auto menu = p.Named("buttonMenu")) dryerControl.buttonMenu = menu->GetComponent<Button>();
    // BuildPopups finds the dryer by this name to give its controller the OK button, which doesn't
    // exist yet at this point.
    p.named["Secadora"] = dryer;
    Ref<SecadoraController> dryerRef = dryerControl;
    kit::TextButton(secBand.transform(), "Secar", Place::Centered({260, 10}, {380, 170}), "¡Secar!", Palette(palette::kPrimary),
                    Tap(p, [dryerRef](manager&) { if (dryerRef) dryerRef->IniciarSecado(); }), 66);
    // Placed on the tools canvas, not in the band, so hiding the band doesn't hide it. That is why
    // the dryer's OK handler also sets its scale back to zero.
    GameObject& wow = kit::Rect(*p.tools, "MensajeWow", Place::Centered({0, 250}, {520, 520}));
    PictureIn(wow, nc::Burst(), false);
    kit::Label(wow.transform(), "Text", Place::Fill(), "¡Guau!", 110, Palette(palette::kTextDark));
    auto& wowGrow = wow.AddComponent<ElementScaleAC>();
    wowGrow.autoStartOnEnable = false;
    wowGrow.duration = 0.4f;
    wowGrow.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Scale zero hides the message while its object stays active, ready for the 0.4 second growth.
    kit::RectOf(wow).SetLocalScale({0, 0, 0});
    dryerControl.MensajeWow = wow;
    p.named["MensajeWow"] = wow;

    // ---- stickers ----
    MainPopup sti = AddMainPopup(*p.popups, "Stickers", "¡Pon stickers!", {900, 900});
    m.popUpMenuPrincipalStickers = sti.pair;
    Picture(*sti.card, "Picture", Place::Centered({0, 40}, {300, 340}), nc::PinchHand(false));
    GameObject& stiBand = Band(p, "Stickers");
    Transform& sb = stiBand.transform();
    GameObject& hint = Picture(sb, "tutorialScaleSticker", Place::Centered({-420, kRowTop}, {150, 160}), nc::PinchHand(false));
    // The closed hand is an inactive child filling the open one, so activating it covers the open
    // picture and gives the pinch its second pose.
    Picture(hint.transform(), "Closed", Place::Fill(), nc::PinchHand(true)).SetActive(false);
    m.tutorialScaleSticker = hint.GetComponent<Image>();
    kit::TextButton(sb, "AbrirStickers", Place::Centered({40, 0}, {520, 190}), "Stickers", Palette(palette::kAccent),
                    Tap(p, [](manager& s) { s.onShowPopUpStickersMenu(); }), 72);
    // The sheet slides up over the band; its own button closes it.
    GameObject& sheet = kit::Rect(*p.tools, "MenuStickers", Place::At({0.5f, 0}, {0, -400}, {1040, 400}));
    RoundedCard(sheet.transform(), "SheetCard", {1040, 400}, palette::kSecondary, 60);
    // The stickers keep clear of the close button's column, so that no card lies over it.
    GameObject& grid = kit::Rect(sheet.transform(), "StickerGrid", {{0, 0}, {1, 1}, {-70, 0}, {-160, -20}});
    kit::IconButton(sheet.transform(), "CerrarStickers", Place::At({1, 1}, {-60, -60}, {110, 110}), Icon::Close, Palette(palette::kPrimary),
                    Tap(p, [hands](manager& s) {
                        // The sheet is told to close first, and only then does the second sticker
                        // tutorial start, which is about the nails and not the menu.
                        s.onHidePopUpStickersMenu();
                        if (hands) hands->OnEnabledSecondTutorialStickers();
                    }));
    // Moves only the height and keeps the current x. An object whose transform is no RectTransform
    // is left alone.
    auto setY = [](GameObject& target, float y) {
        if (auto* rt = dynamic_cast<RectTransform*>(&target.transform())) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
    };
    constexpr float kOpenY = 215, kClosedY = -400;
    // The two clips mirror each other between kClosedY and kOpenY over 0.35 seconds. Change the
    // heights through the constants, so that one clip ends exactly where the other begins.
    auto open = std::make_shared<AnimationClip>("AnimMenuStickersOpen", 0.35f);
    open->AnimateFloat("", setY, {{0, kClosedY}, {0.35f, kOpenY}});
    auto close = std::make_shared<AnimationClip>("AnimMenuStickersClose", 0.35f);
    close->AnimateFloat("", setY, {{0, kOpenY}, {0.35f, kClosedY}});
    auto sheetStates = std::make_shared<AnimatorController>("MenuStickers");
    // A clip of no length and without keys: it moves nothing, so the sheet stays below the edge
    // until another state is played.
    sheetStates->AddState("AnimMenuStickersIdle", std::make_shared<AnimationClip>("AnimMenuStickersIdle", 0.f));
    sheetStates->AddState("AnimMenuStickersOpen", open);
    sheetStates->AddState("AnimMenuStickersClose", close);
    m.menuStickers = sheet.AddComponent<Animator>(sheetStates);
    // The grid lies in the sheet, while the second transform, the sticker layer, lies outside it
    // and isn't moved by the sheet's clips.
    StickerCreator::AddTo(grid, p.Named("StickerLayer")->transform());
}

// Wires the flow between panels, and relies on BuildPanels having run: it looks up the named bands
// and puts go buttons on the popups stored in the manager. Each go button hides its main popup and
// starts the panel; each OK button closes the panel and shows the next main popup.
void BuildPopups(Parts& p) {
    manager& m = *p.studio;
    Ref<DUZIZ_HandsTutorial> hands = p.hands;
    auto band = [&p](const char* panel) { return p.Named(std::string("Band") + panel); };
    // Looked up once here and copied into the handlers as Refs. The handlers therefore don't need
    // `p.named` when they run, and SetShown skips a band that wasn't found.
    const Ref<GameObject> limaBand = band("Lima"), barnizBand = band("Barniz"), herBand = band("Herramienta"), briBand = band("Brillos"),
                          secBand = band("Secadora"), stiBand = band("Stickers");
    const Ref<GameObject> wow = p.Named("MensajeWow");

    // ---- the OK buttons, each ending its panel and opening the next ----
    m.buttonOKLima = AddOkPopup(p, "Lima", Tap(p, [limaBand](manager& s) {
        s.onHidePopUpLima();
        s.OffLima();
        SetShown(limaBand, false);
        s.onShowPopUpMenuPrincipalBarniz();
    }));
    // Filled by the AddOkPopup calls below and read after them, when the brush controllers are
    // given their buttons.
    Ref<GameObject> barnizPulse, herPulse, briPulse;
    m.buttonOKBarniz = AddOkPopup(p, "Barniz", Tap(p, [barnizBand](manager& s) {
        s.onHidePopUpBarniz();
        s.OffBarniz();
        // Ends drawing on this panel's canvas. Each drawing panel has its own pair, ActivarDraw
        // with DesactivarDraw, then the same names with 2 and 3; mixing them up would leave one
        // canvas switched on during the next panel.
        s.DesactivarDraw();
        SetShown(barnizBand, false);
        s.onShowPopUpMenuPrincipalHerramienta();
    }), &barnizPulse);
    m.buttonOKHerramienta = AddOkPopup(p, "Herramienta", Tap(p, [herBand](manager& s) {
        s.onHidePopUpHerramienta();
        s.OffHerramienta();
        s.DesactivarDraw2();
        SetShown(herBand, false);
        s.onShowPopUpMenuPrincipalBrillos();
    }), &herPulse);
    m.buttonOKBrillos = AddOkPopup(p, "Brillos", Tap(p, [briBand](manager& s) {
        s.onHidePopUpBrillos();
        s.OffBrillos();
        s.DesactivarDraw3();
        SetShown(briBand, false);
        s.onShowPopUpMenuPrincipalSecadora();
    }), &briPulse);
    m.buttonOKSecadora = AddOkPopup(p, "Secadora", Tap(p, [secBand, wow](manager& s) {
        s.onHidePopUpSecadora();
        SetShown(secBand, false);
        // The message isn't part of the band, so it has to be shrunk away separately before the
        // stickers popup opens.
        if (wow) wow->transform().SetLocalScale({0, 0, 0});
        s.onShowPopUpMenuPrincipalStickers();
    }));
    m.buttonOKStickers = AddOkPopup(p, "Stickers", Tap(p, [stiBand](manager& s) {
        s.onHidePopUpStickerPrincipal();
        // The sheet has its own close button, but the child may press OK while it is still open,
        // so it is closed here too.
        s.onHidePopUpStickersMenu();
        s.onDisableAllStickers();
        s.onDisableAllInteractiveStickers();
        s.DisabledAnimTutorialSticker();
        SetShown(stiBand, false);
        s.onShowPopUpMenuPrincipalFinal();
    }));
    m.BarnizRef->GetComponent<BrushController>()->BrushButton = barnizPulse;
    m.HerramientaRef->GetComponent<BrushController>()->BrushButton = herPulse;
    m.BrilloRef->GetComponent<BrushController>()->BrushButton = briPulse;
    // Gives the dryer's controller the whole OK popup object, not the inner button the brush
    // controllers get. The OK popup must be built before this line.
    if (auto dryer = p.Named("Secadora")) dryer->GetComponent<SecadoraController>()->buttonOk = m.buttonOKSecadora.popup->gameObject();

    // ---- the go buttons on the main popups, each starting its panel ----
    auto card = [](const ScalePopup& pair) { return &pair.popup->gameObject().transform().GetChild(0)->gameObject().transform(); };
    // The card is found as the popup root's first child, the order AddMainPopup creates. This
    // panel has no band and no OK button, so its go button leads straight to the file's popup.
    GoButton(*card(m.popUpMenuPrincipalCamara), "GoCamara", "¡Vamos!", Tap(p, [](manager& s) {
        s.onHidePopUpMenuPrincipalCamara();
        s.onShowPopUpMenuPrincipalLima();
    }));
    GoButton(*card(m.popUpMenuPrincipalLima), "GoLima", "¡A limar!", Tap(p, [limaBand, hands](manager& s) {
        s.onHidePopUpMenuPrincipalLima();
        SetShown(limaBand, true);
        s.OnLima();
        // The OK button is there from the start of the panel, so the child can move on without
        // having filed every nail.
        ShowOk(s.buttonOKLima);
        if (hands) hands->OnEnabledTutorialLima();
    }));
    GoButton(*card(m.popUpMenuPrincipalBarniz), "GoBarniz", "¡A pintar!", Tap(p, [barnizBand, hands](manager& s) {
        s.onHidePopUpMenuPrincipalBarniz();
        SetShown(barnizBand, true);
        // The starting state must be set in both places: the manager marks bottle 6 and stroke 3,
        // and the canvas gets size StrokeSize(3) = 54. If only one were set, the band would show a
        // brush the canvas doesn't use.
        s.ChangeColor(5);
        s.AsignColorUseStroke(3);
        CanvasCall(s.myDrawScript[0], [](DrawScript& d) { d.SetBrushSize(StrokeSize(3)); });
        s.OnBarniz();
        s.ActivarDraw();
        // The cursor has just been taken out, so the button that takes it out has nothing to do
        // yet.
        SetShown(s.BarnizButtonRef, false);
        ShowOk(s.buttonOKBarniz);
        if (hands) hands->OnEnabledTutorialBarniz();
    }));
    GoButton(*card(m.popUpMenuPrincipalHerramienta), "GoHerramienta", "¡A decorar!", Tap(p, [herBand](manager& s) {
        s.onHidePopUpMenuPrincipalHerramienta();
        SetShown(herBand, true);
        s.forceChangeColor2();
        s.ChangeSelectorAnimHerramienta(0);
        s.AsignColorUseStrokeHer(2);
        // Capturing `s` by reference is fine, because CanvasCall runs the function at once and
        // doesn't keep it. The brush starts with the first slot's colour and StrokeSize(2) = 42,
        // matching the slot and stroke chosen just above.
        CanvasCall(s.myDrawScript[1], [&s](DrawScript& d) {
            d.SetBrushColor(s.strokeColorHer[0]);
            d.SetBrushSize(StrokeSize(2));
        });
        s.OnHerramienta();
        s.ActivarDraw2();
        SetShown(s.HerramientaButtonRef, false);
        ShowOk(s.buttonOKHerramienta);
    }));
    GoButton(*card(m.popUpMenuPrincipalBrillos), "GoBrillos", "¡Brillitos!", Tap(p, [briBand, hands](manager& s) {
        s.onHidePopUpMenuPrincipalBrillos();
        SetShown(briBand, true);
        s.ChangeButtonAnimBrillos(0);
        s.ChangeSelectorAnimBrillos(0);
        // These three values match the band's first shape, first jar and middle size.
        // ChangeButtonAnimBrillos(0) and ChangeSelectorAnimBrillos(0) only concern the jars, so
        // the canvas has to be told separately.
        CanvasCall(s.myDrawScript[2], [](DrawScript& d) {
            d.SetBrushShape(pics::GlitterStamp());
            d.SetBrushColor(Palette(palette::kGameColors[0]));
            d.SetBrushSize(52);
        });
        s.OnBrillos();
        s.ActivarDraw3();
        SetShown(s.BrilloButtonRef, false);
        ShowOk(s.buttonOKBrillos);
        if (hands) hands->OnEnabledTutorialBrillos();
    }));
    // The one go button with a band that doesn't call ShowOk: the dryer's OK popup was handed to
    // SecadoraController instead, and drying starts from the band's own button.
    GoButton(*card(m.popUpMenuPrincipalSecadora), "GoSecadora", "¡A secar!", Tap(p, [secBand](manager& s) {
        s.onHidePopUpMenuPrincipalSecadora();
        SetShown(secBand, true);
    }));
    GoButton(*card(m.popUpMenuPrincipalStickers), "GoStickers", "¡Stickers!", Tap(p, [stiBand, hands](manager& s) {
        s.onHidePopUpMenuPrincipalStickers();
        SetShown(stiBand, true);
        s.EnabledAnimTutorialSticker();
        ShowOk(s.buttonOKStickers);
        if (hands) hands->OnEnabledFirstTutorialStickers();
    }));

    // ---- the final screen: on the tools canvas, so that it goes with it while the picture is taken ----
    MainPopup fin = AddMainPopup(*p.tools, "Final", "¡Quedaron preciosas!", {1000, 620}, {0, -600});
    m.popUpMenuPrincipalFinal = fin.pair;
    // A quarter of the alpha the other main popups use, so the finished hand still shows behind
    // the last card.
    m.popUpMenuPrincipalFinal.background->color = White(0.25f);
    kit::TextButton(*fin.card, "Guardar", Place::Centered({-240, 20}, {420, 150}), "Guardar", Palette(palette::kSuccess),
                    Tap(p, [](manager& s) {
                        s.getAccessToGallery();
                        s.onShowFinalImageSave();
                    }), 60);
    kit::TextButton(*fin.card, "Compartir", Place::Centered({240, 20}, {420, 150}), "Compartir", Palette(palette::kPrimary),
                    Tap(p, [](manager& s) { s.onShowFinalImageShare(); }), 60);
    kit::TextButton(*fin.card, "OtraVez", Place::Centered({-240, -170}, {420, 150}), "Otra vez", Palette(palette::kSecondary),
                    Tap(p, [](manager& s) { s.Restart(); }), 60);
    kit::TextButton(*fin.card, "Salir", Place::Centered({240, -170}, {420, 150}), "Salir", Palette(palette::kAccent),
                    Tap(p, [](manager& s) { s.ReturnToMainMenu(); }), 60);

    // ---- the picture's frame and the confirmations ----
    GameObject& frame = kit::Rect(*p.popups, "objectsToShow", Place::Fill());
    GameObject& border = kit::Rect(frame.transform(), "Frame", Place::Fill());
    // Transparent inside with a 36 wide accent border, so it frames the picture without covering
    // it.
    kit::AddImage(border, Color::White(), kit::RoundedSprite(1080, 1920, 90, palette::kTransparent, {36.f, palette::kAccent}));
    kit::Label(frame.transform(), "Title", Place::TopBand(180, 60), "Mis uñas Pombo", 84, Palette(palette::kAccent));
    // Off until needed; the manager gets it through objectsToShow.
    frame.SetActive(false);
    m.objectsToShow = frame;
    // Builds a message popup like AddMainPopup's, but with a fainter background of 0.6 and text in
    // place of a title. It has no button of its own. The lambda may hold `p` by reference because
    // it is called only within this function.
    auto confirmation = [&p](const std::string& name, const std::string& text) {
        ScalePopup out;
        out.background = Background(*p.popups, "background" + name, 0.6f);
        GameObject& root = kit::Rect(*p.popups, name, Place::Centered({0, 0}, {860, 420}));
        out.popup = AddPopupScale(root);
        GameObject& c = RoundedCard(root.transform(), "Card", {860, 420}, kCard);
        kit::Label(c.transform(), "Text", Place::Fill(), text, 72, Palette(palette::kSuccess));
        root.SetActive(false);
        return out;
    };
    m.popUpSaveImage = confirmation("popUpSaveImage", "¡Guardada en tu galería!");
    m.popUpShareImage = confirmation("popUpShareImage", "¡Lista para compartir!");
}

}  // namespace pombo::nails::studio
