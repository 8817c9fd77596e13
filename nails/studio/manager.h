/*
 * Declares the component whose public operations are mostly one-line forwards to a few private
 * helpers, so a change of behaviour usually belongs in the helper and a new button needs only
 * another forward. Popups travel as ScalePopup pairs, cursors as object references and canvases as
 * a zero-based index. Work that spreads over several frames is declared as a vexa::Sequence. The
 * scene references are public fields, and the arrays that describe one row are parallel: one index
 * picks the button, its two pictures and its selector together.
 */
#pragma once
// The nail studio's one flow controller: the buttons call its operations. It shows and hides the
// panels' popups, takes the tool cursors out and puts them away, keeps the chosen colours and strokes,
// drives the three drawing canvases, acts on every placed sticker and runs the final screen's save and
// share. Arrays hold the scene's numbered references: element 0 is number 1 (`barniz[0]` is barniz1).
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/animated/element_rect_move_ac.h"
#include "ui/animated/element_scale_ac.h"

namespace pombo::nails {

// These types appear here only inside vexa::Ref, so forward declarations are enough; code that
// calls into them has to include their headers.
class DrawScript;
class ShareEmoji;
class Uni_Sounds;

// A popup's scale element and the full-screen image behind it.
struct ScalePopup {
    // Copying a ScalePopup copies two references, not the scene objects, so it is cheap to hand to
    // a sequence by value.
    vexa::Ref<ElementScaleAC> popup;
    vexa::Ref<vexa::Image> background;
};

class manager : public vexa::Component {
public:
    static constexpr const char* kGameKey = "CURRENT_GAME_PLAYING";
    static constexpr const char* kGameName = "DUZIZ";
    // The same text as the literal name StickerCreator::AddTo gives each placed sticker; change
    // both together.
    static constexpr const char* kStickerName = "StickerClone";
    // These two sizes fix the length of each row array below. Raising kColours also calls for
    // another entry in kVarnishColours and another reference and picture in each colour row.
    static constexpr int kColours = 6;
    static constexpr int kStrokes = 5;
    // All in seconds. kCaptureWait, at 1 s, is longer than the 0.5 s and one frame that
    // CaptureLater lets pass before it takes the screen.
    static constexpr float kSaveFirstWait = 1.f, kShareFirstWait = 0.4f, kCaptureWait = 1.f, kConfirmationWait = 3.f;
    // Red, green, blue and alpha from 0 to 1. The divided entries are byte components brought to
    // that range: 235 / 255 is about 0.92 and 4 / 255 about 0.016.
    static constexpr std::array<vexa::Color, kColours> kVarnishColours = {{
        {0.f, 0.f, 1.f, 1.f},
        {1.f, 235.f / 255.f, 4.f / 255.f, 1.f},
        {143.f / 255.f, 0.f, 254.f / 255.f, 1.f},
        {1.f, 0.64f, 0.f, 1.f},
        {0.f, 1.f, 0.f, 1.f},
        {1.f, 0.f, 0.f, 1.f},
    }};

    // ---- state ----
    int ColorHerActive = 0;
    int CheckWasStrokeIsActiveBarniz = 0;
    int CheckWasStrokeIsActiveHerramienta = 0;
    bool isCheck = false;
    vexa::Color bColor = vexa::Color::White();  // the brush colour last set on canvas 1

    // ---- drawing canvases 1, 2, 3 ----
    std::array<vexa::Ref<vexa::GameObject>, 3> ImageToDraw;
    // Parallel to ImageToDraw; index 0 is canvas 1 in both.
    std::array<vexa::Ref<DrawScript>, 3> myDrawScript;

    // ---- popups ----
    ScalePopup popUpMenuPrincipalCamara, popUpMenuPrincipalLima, popUpMenuPrincipalBarniz, popUpMenuPrincipalBrillos,
        popUpMenuPrincipalHerramienta, popUpMenuPrincipalSecadora, popUpMenuPrincipalStickers, popUpMenuPrincipalFinal;
    ScalePopup buttonOKLima, buttonOKBarniz, buttonOKBrillos, buttonOKHerramienta, buttonOKSecadora, buttonOKStickers;
    // A bare scale element with no background, so it fits Pulse but not the helpers that take a
    // ScalePopup.
    vexa::Ref<ElementScaleAC> buttonLimaRect;
    ScalePopup popUpSaveImage, popUpShareImage;

    // ---- tool cursors and the buttons standing for them ----
    vexa::Ref<vexa::GameObject> LimaRef, BarnizRef, HerramientaRef, BrilloRef;
    vexa::Ref<vexa::GameObject> BarnizButtonRef, HerramientaButtonRef, BrilloButtonRef;

    // ---- colour rows ----
    std::array<vexa::Ref<vexa::GameObject>, kColours> barniz;  // image + scale element each
    // Matched to barniz by index, as HighlightRow takes the row and its two picture sets side by
    // side.
    std::array<vexa::SpritePtr, kColours> barnizOn, barnizOff;
    std::array<vexa::Ref<vexa::Image>, kStrokes> strokeBarniz;
    std::array<vexa::Ref<ElementRectMoveAC>, kColours> selector;
    std::array<vexa::Color, kColours> strokeColorHer{};
    std::array<vexa::Ref<vexa::Image>, kStrokes> strokeHer;
    std::array<vexa::Ref<vexa::GameObject>, kColours> brillos;  // image + scale element each
    std::array<vexa::SpritePtr, kColours> brillosOn, brillosOff;
    std::array<vexa::Ref<ElementRectMoveAC>, kColours> selectorB;

    // ---- stickers, hand, final screen, services ----
    vexa::Ref<vexa::Animator> menuStickers;
    vexa::Ref<vexa::Image> tutorialScaleSticker;  // its first child is the blink's other picture
    vexa::Ref<vexa::Image> hand;
    vexa::SpritePtr handLeft, handRight;
    vexa::Ref<vexa::GameObject> objectsToHide, objectsToShow;
    vexa::Ref<ShareEmoji> myShareEmoji;
    vexa::Ref<Uni_Sounds> mySounds;

    void Awake() override;

    void Restart();
    void ReturnToMainMenu();

    // Showing is a plain static call, while the hides below go through the non-static StartHide.
    void onShowPopUpMenuPrincipalCamara() { ShowPopup(popUpMenuPrincipalCamara); }
    void onShowPopUpMenuPrincipalLima() { ShowPopup(popUpMenuPrincipalLima); }
    void onShowPopUpMenuPrincipalBarniz() { ShowPopup(popUpMenuPrincipalBarniz); }
    void onShowPopUpMenuPrincipalHerramienta() { ShowPopup(popUpMenuPrincipalHerramienta); }
    void onShowPopUpMenuPrincipalBrillos() { ShowPopup(popUpMenuPrincipalBrillos); }
    void onShowPopUpMenuPrincipalSecadora() { ShowPopup(popUpMenuPrincipalSecadora); }
    void onShowPopUpMenuPrincipalStickers() { ShowPopup(popUpMenuPrincipalStickers); }
    void onShowPopUpMenuPrincipalFinal() { ShowPopup(popUpMenuPrincipalFinal); }
    void onHidePopUpMenuPrincipalCamara() { StartHide(popUpMenuPrincipalCamara); }
    void onHidePopUpMenuPrincipalLima() { StartHide(popUpMenuPrincipalLima); }
    void onHidePopUpMenuPrincipalBarniz() { StartHide(popUpMenuPrincipalBarniz); }
    void onHidePopUpMenuPrincipalHerramienta() { StartHide(popUpMenuPrincipalHerramienta); }
    void onHidePopUpMenuPrincipalBrillos() { StartHide(popUpMenuPrincipalBrillos); }
    void onHidePopUpMenuPrincipalSecadora() { StartHide(popUpMenuPrincipalSecadora); }
    void onHidePopUpMenuPrincipalStickers() { StartHide(popUpMenuPrincipalStickers); }
    void onHidePopUpMenuPrincipalFinal() { StartHide(popUpMenuPrincipalFinal); }
    // From here on the hides act on the buttonOK pairs, not on the tool panels; the panels have
    // their own onHidePopUpMenuPrincipal calls above. The similar names are easy to mix up.
    void onHidePopUpLima() { StartHide(buttonOKLima); }
    void onHidePopUpBarniz() { StartHide(buttonOKBarniz); }
    void onHidePopUpHerramienta() { StartHide(buttonOKHerramienta); }
    void onHidePopUpBrillos() { StartHide(buttonOKBrillos); }
    void onHidePopUpSecadora() { StartHide(buttonOKSecadora); }
    void onHidePopUpStickerPrincipal() { StartHide(buttonOKStickers); }
    void onAnimButtonLima();

    // The file has no forward to TakeOut and PutAway like the other three tools: there is no
    // LimaButtonRef here to give PutAway as its second argument.
    void OnLima();
    void OffLima();
    void OnBarniz() { TakeOut(BarnizRef); }
    void OffBarniz() { PutAway(BarnizRef, BarnizButtonRef); }
    void OnHerramienta() { TakeOut(HerramientaRef); }
    void OffHerramienta() { PutAway(HerramientaRef, HerramientaButtonRef); }
    void OnBrillos() { TakeOut(BrilloRef); }
    void OffBrillos() { PutAway(BrilloRef, BrilloButtonRef); }

    // The method names count canvases from 1 and the helpers from 0: ActivarDraw3 switches on
    // index 2. The same shift holds for the Desactivar, Regresar and forceChangeColor groups.
    void ActivarDraw() { SetDrawing(0, true); }
    void ActivarDraw2() { SetDrawing(1, true); }
    void ActivarDraw3() { SetDrawing(2, true); }
    void DesactivarDraw() { SetDrawing(0, false); }
    void DesactivarDraw2() { SetDrawing(1, false); }
    void DesactivarDraw3() { SetDrawing(2, false); }
    void Regresar() { Undo(0); }
    void Regresar2() { Undo(1); }
    void Regresar3() { Undo(2); }
    // Canvas 1, the one bColor keeps the colour of, has a definition of its own; the other two
    // only pass their index to SetWhite.
    void forceChangeColor();
    void forceChangeColor2() { SetWhite(1); }
    void forceChangeColor3() { SetWhite(2); }

    void ChangeColor(int index);
    void AsignColorUseStroke(int index);
    void RefreshStrokeColorBarniz();
    void ChangeSelectorAnimHerramienta(int index);
    void AsignColorUseStrokeHer(int index);
    void RefreshStrokeColorHer();
    void ChangeButtonAnimBrillos(int index);
    void ChangeSelectorAnimBrillos(int index);
    void changeHand();

    void onShowPopUpStickersMenu();
    void onHidePopUpStickersMenu();
    void onDisableAllStickers();
    void onDisableAllInteractiveStickers();
    void EnabledAnimTutorialSticker();
    void DisabledAnimTutorialSticker();

    void getAccessToGallery();
    void onShowFinalImageSave();
    void onShowFinalImageShare();

    void DumpState(nlohmann::json& out) const override;

private:
    // Lets saving and sharing go through the one FinalImage sequence, told apart by this argument.
    enum class Capture { Save, Share };

    static void ShowPopup(const ScalePopup& p);
    void StartHide(const ScalePopup& p);
    // The static sequences take their arguments by value on purpose. A coroutine keeps its
    // parameters in its own frame, so a copy stays valid across the waits, while a reference could
    // outlive what the caller passed.
    static vexa::Sequence Hide(ScalePopup p);
    static vexa::Sequence ShowAnimated(ScalePopup p);
    static vexa::Sequence Pulse(vexa::Ref<ElementScaleAC> element);
    // These three are members and reach the component through this whenever they resume, so it has
    // to live as long as they run.
    vexa::Sequence ReturnSequence();
    vexa::Sequence Blink();
    vexa::Sequence FinalImage(Capture capture);

    static void TakeOut(const vexa::Ref<vexa::GameObject>& cursor);
    // Needs the button as well as the cursor, and the two must belong to the same tool: BarnizRef
    // goes with BarnizButtonRef.
    static void PutAway(const vexa::Ref<vexa::GameObject>& cursor, const vexa::Ref<vexa::GameObject>& button);
    // The canvas index must be 0, 1 or 2; std::array's operator[] does not promise a bounds check.
    void SetDrawing(int canvas, bool on);
    void Undo(int canvas);
    void SetWhite(int canvas);
    // The chosen button gets its On picture and a fresh pulse; the others stop and get Off.
    static void HighlightRow(const std::array<vexa::Ref<vexa::GameObject>, kColours>& row,
                             const std::array<vexa::SpritePtr, kColours>& on, const std::array<vexa::SpritePtr, kColours>& off, int chosen);
    static void MoveSelector(const std::array<vexa::Ref<ElementRectMoveAC>, kColours>& row, int chosen);
    // Stroke `number` (1..5) tinted, or left as it is when `tint` is empty; the other four white.
    static void TintStrokes(const std::array<vexa::Ref<vexa::Image>, kStrokes>& strokes, int number, const vexa::Color* tint);
    static void ForEachSticker(const std::function<void(vexa::GameObject&)>& act);

    // The only sequence handle the class stores; the other sequences leave no member through which
    // a later call could reach them.
    vexa::SequenceHandle blink_;
};

}  // namespace pombo::nails
