#pragma once
// The hints shown the first times the pets game's screens are used: the start hint, the bath hint
// (its first five openings) and the hand that shows how to paint with a marker.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/sprite.h"

namespace vexa {
class Image;
}

namespace pombo {

class PT_HomeTutorials : public vexa::Component {
public:
    static constexpr const char* kStartKey = "PetsTutorialActive";
    static constexpr const char* kShowerKey = "PT_SHOWER_TUT";
    static constexpr const char* kTattooKey = "isTattoActive";
    static constexpr const char* kMarkerKey = "isPlumonActive";
    static constexpr int kShowerTutorialShows = 5;
    static vexa::Ref<PT_HomeTutorials> instance;

    bool testing = false;
    vexa::Ref<vexa::GameObject> tutorialsGO, initialTut;
    int numberOfInitialTuts = 0;
    vexa::Ref<vexa::GameObject> showerTut;
    int numberOfShowerTuts = 0;
    vexa::Ref<vexa::GameObject> tutorialTatto, tutorialTattoHand;
    vexa::SpritePtr handOff, handOn;
    vexa::Ref<vexa::GameObject> tutorialPlumon, tutorialPlumonHand;
    int isTattoActive = 0;
    int isPlumonActive = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckStartTutorial();
    void CheckShowerTutorial();
    void StartTutorialTatto();
    void StartTutorialHand();
    // The hint layer's close button; closing the start hint stores "PetsTutorialActive" = 1.
    void HideTutorials();

private:
    vexa::Sequence TattooHand();
    vexa::Sequence MarkerHand();
    void HandPicture(const vexa::SpritePtr& sprite);
};

}  // namespace pombo
