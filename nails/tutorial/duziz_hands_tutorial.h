#pragma once
// The cartoon hands that show how to file, varnish, lay glitter and place, scale and move a sticker.
// They play until the second sticker demonstration has been seen once; then never again on the device.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/animated/element_rect_move_ac.h"

namespace pombo::nails {

class DUZIZ_HandsTutorial : public vexa::Component {
public:
    static constexpr const char* kDoneKey = "DUZIZ_TutorialHandsActive";

    vexa::Ref<vexa::GameObject> tutorialLimaBackground;  // each background carries the dimming image
    vexa::Ref<ElementRectMoveAC> tutorialLimaHand1;
    vexa::Ref<vexa::GameObject> tutorialBarnizBackground;
    vexa::Ref<vexa::GameObject> tutorialBarnizHand1;  // an anchor move, then a rotation
    vexa::Ref<vexa::GameObject> tutorialBrillosBackground;
    vexa::Ref<vexa::GameObject> tutorialBrillosHand1;  // an anchor move and an image
    vexa::SpritePtr handBrillosGif1, handBrillosGif2;
    vexa::Ref<vexa::GameObject> tutorialStickersBackground;
    vexa::Ref<ElementRectMoveAC> tutorialStickerHand1;
    vexa::Ref<vexa::GameObject> tutorialStickerHand2;
    vexa::SpritePtr ScalehandSticker1, ScalehandSticker2;
    vexa::Ref<ElementRectMoveAC> tutorialStickerHand3, tutorialStickerHand4;

    void Awake() override;

    void OnEnabledTutorialLima();
    void OnEnabledTutorialBarniz();
    void OnEnabledTutorialBrillos();
    void OnEnabledFirstTutorialStickers();
    void OnEnabledSecondTutorialStickers();

    void DumpState(nlohmann::json& out) const override;

private:
    bool HandsAllowed() const { return AllTutorialWasEnabled == 0; }
    static void ShowLayer(const vexa::Ref<vexa::GameObject>& layer);
    static void HideLayer(const vexa::Ref<vexa::GameObject>& layer);
    static void Show(const vexa::Ref<vexa::GameObject>& object, const vexa::SpritePtr& picture);
    static void Slide(const vexa::Ref<ElementRectMoveAC>& hand);

    vexa::Sequence Lima();
    vexa::Sequence Barniz();
    vexa::Sequence Brillos();
    vexa::Sequence FirstStickers();
    vexa::Sequence SecondStickers();

    int AllTutorialWasEnabled = 0;
    bool TutorialStickerWasActive = false;
};

}  // namespace pombo::nails
