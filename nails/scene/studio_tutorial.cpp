// The tutorial's cartoon hands: one dimming layer per demonstration with its hands, wired to
// DUZIZ_HandsTutorial. The dimming never takes a touch, so the child can play through a demonstration.
#include "engine/render/palette.h"
#include "nails/common/nails_pictures.h"
#include "nails/scene/studio_parts.h"
#include "nails/studio/manager.h"
#include "nails/tutorial/duziz_hands_tutorial.h"
#include "ui/animated/element_rotation_ac.h"

namespace pombo::nails::studio {

using namespace vexa;
using kit::Place;
namespace pics = nails_pictures;

namespace {

// In reference pixels. Its height also sets how far below its target SlidingHand puts a hand's
// centre.
constexpr Vec2 kHandSize{220, 280};

// Anchors of a hand-sized box centred on a screen point (reference pixels, origin bottom-left).
std::pair<Vec2, Vec2> AnchorsAt(Vec2 centre, Vec2 size = kHandSize) {
    // Dividing by the reference size turns pixels into anchor fractions: centre (540, 960) with
    // the hand size gives about (0.40, 0.43) to (0.60, 0.57).
    const Vec2 screen(1080, 1920);
    return {(centre - size * 0.5f) / screen, (centre + size * 0.5f) / screen};
}

// Layer and dimmer picture are switched off separately, so activating the layer alone leaves the
// dimming hidden until its Image is enabled too.
GameObject& Layer(Parts& p, const std::string& name) {
    GameObject& layer = kit::Rect(*p.tutorial, name, Place::Fill());
    Image& dim = PictureIn(layer, pics::Dimmer(), false);
    dim.color = Color(1, 1, 1, 0.4f);
    dim.SetEnabled(false);
    layer.SetActive(false);
    return layer;
}

// A hand that slides its finger tip from one point to another when played (never by itself).
ElementRectMoveAC& SlidingHand(Transform& layer, const std::string& name, SpritePtr picture, Vec2 from, Vec2 to, float seconds) {
    GameObject& hand = kit::Rect(layer, name, Place::Fill());
    PictureIn(hand, std::move(picture), false);
    auto& move = hand.AddComponent<ElementRectMoveAC>();
    move.autoStartOnEnable = false;
    // The point is where the top edge of the hand's box goes, so the centre sits half a height
    // (140) lower. For the corner (900, 300) the centre is (900, 160) and the box spans y 20 to
    // 300.
    const Vec2 tipAbove(0, kHandSize.y * 0.5f);
    auto [fromMin, fromMax] = AnchorsAt(from - tipAbove);
    auto [toMin, toMax] = AnchorsAt(to - tipAbove);
    move.SetStartAndEndPositions(fromMin, fromMax, toMin, toMax);
    move.duration = seconds;
    move.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto& rt = kit::RectOf(hand);
    // The hand already stands at the start of its path before the move is played. With a zero size
    // delta the anchors alone give its box, which is why the move works on anchors.
    rt.SetAnchors(fromMin, fromMax);
    rt.SetSizeDelta({0, 0});
    return move;
}

}  // namespace

// Needs p.hands and p.tutorial set beforehand, as both are used unchecked. Every layer and every
// hand is left inactive at the end.
void BuildTutorial(Parts& p) {
    DUZIZ_HandsTutorial& t = *p.hands;
    const auto nails = pics::NailCentres(false);
    const Vec2 middleNail = nails[2], indexNail = nails[3];
    const Vec2 corner{900, 300};

    GameObject& lima = Layer(p, "tutorialLimaBackground");
    t.tutorialLimaBackground = lima;
    t.tutorialLimaHand1 = SlidingHand(lima.transform(), "tutorialLimaHand1", pics::PointingHand(false), corner, middleNail, 1.2f);

    GameObject& barniz = Layer(p, "tutorialBarnizBackground");
    t.tutorialBarnizBackground = barniz;
    ElementRectMoveAC& brushHand = SlidingHand(barniz.transform(), "tutorialBarnizHand1", pics::PointingHand(false), corner, indexNail, 1.f);
    // The swing sits on the same object as the slide, so the hand rocks 10 degrees to either side
    // while it travels.
    auto& brush = brushHand.gameObject().AddComponent<ElementRotationAC>();
    brush.animationType = ELEMENT_ANIMATION_TYPE::PINGPONG;
    brush.startRotation = {0, 0, -10};
    brush.targetRotation = {0, 0, 10};
    brush.duration = 0.35f;
    // Here the object is stored, which carries both slide and swing; the lima hand is stored as
    // its slide component.
    t.tutorialBarnizHand1 = brushHand.gameObject();

    GameObject& brillos = Layer(p, "tutorialBrillosBackground");
    t.tutorialBrillosBackground = brillos;
    t.tutorialBrillosHand1 = SlidingHand(brillos.transform(), "tutorialBrillosHand1", pics::PointingHand(false), corner, nails[1], 1.f).gameObject();
    // The first picture is the one the hand already shows; the second is its alternate.
    t.handBrillosGif1 = pics::PointingHand(false);
    t.handBrillosGif2 = pics::PointingHand(true);

    GameObject& stickers = Layer(p, "tutorialStickersBackground");
    t.tutorialStickersBackground = stickers;
    Transform& st = stickers.transform();
    t.tutorialStickerHand1 = SlidingHand(st, "tutorialStickerHand1", pics::PointingHand(false), corner, {580, 330}, 1.f);
    GameObject& pinch = kit::Rect(st, "tutorialStickerHand2", Place::Centered({0, 200}, {260, 280}));
    PictureIn(pinch, pics::PinchHand(false), false);
    pinch.SetActive(false);
    t.tutorialStickerHand2 = pinch;
    t.ScalehandSticker1 = pics::PinchHand(false);
    t.ScalehandSticker2 = pics::PinchHand(true);
    // The two slides join end to end at height 1160: the first runs from x 300 to 540, the second
    // from 540 to 780.
    ElementRectMoveAC& h3 = SlidingHand(st, "tutorialStickerHand3", pics::PointingHand(true), {300, 1160}, {540, 1160}, 1.f);
    ElementRectMoveAC& h4 = SlidingHand(st, "tutorialStickerHand4", pics::PointingHand(true), {540, 1160}, {780, 1160}, 1.f);
    h3.gameObject().SetActive(false);
    h4.gameObject().SetActive(false);
    t.tutorialStickerHand3 = h3;
    t.tutorialStickerHand4 = h4;
    // Reads the references assigned above, so it must come after them. The other sticker hands
    // were switched off where they were made.
    for (auto* hand : {&t.tutorialLimaHand1->gameObject(), t.tutorialBarnizHand1.get(), t.tutorialBrillosHand1.get(),
                       &t.tutorialStickerHand1->gameObject()})
        hand->SetActive(false);
}

}  // namespace pombo::nails::studio
