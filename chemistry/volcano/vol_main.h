#pragma once
// The volcano's stages and the tablet mix: tablets going in and out of the volcano, the way to the
// volcano stage, the paint pots, the thermometer and the start of the eruption.
#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace pombo {

class VolcanPainter;
class Vol_Explode;

class Vol_Main : public vexa::Component {
public:
    static inline vexa::Ref<Vol_Main> instace;

    static constexpr int kTabletKinds = 3;
    static constexpr int kPaintPots = 3;

    vexa::Ref<VolcanPainter> painter;
    vexa::Ref<Vol_Explode> volExplode;  // taken from this object
    int maxTablet = 4;
    int actualTablets = 0;
    std::array<vexa::Color, kTabletKinds> tabletColors{};
    std::array<int, kTabletKinds> tabletQuantity{};
    vexa::Color combineColor = vexa::Color::Black();
    vexa::Ref<vexa::GameObject> continueBotton;
    vexa::Ref<vexa::GameObject> tabletsPart;
    vexa::Ref<vexa::GameObject> volcanoPart;
    vexa::Ref<vexa::Animator> transitionAnim;  // disabled until the volcano stage
    std::array<vexa::Ref<vexa::Image>, kPaintPots> paintColors;
    std::array<vexa::SpritePtr, kPaintPots> paintCover;
    std::array<vexa::SpritePtr, kPaintPots> paintNoCover;
    vexa::Ref<vexa::Slider> temperaturaSlider;
    vexa::Ref<vexa::Image> temperaturaImg;
    vexa::Color coldColor = vexa::Color::Blue();
    vexa::Color warmColor = vexa::Color::Red();
    vexa::Ref<vexa::Animator> monito;
    // The paint stage's title, pots and arrows: put away once the eruption starts.
    std::vector<vexa::Ref<vexa::GameObject>> paintStageControls;
    bool firstTablet = false;
    bool finishAddTablet = false;

    // The character's reaction when this many tablets are in.
    static constexpr int kSurpriseTablets = 9;
    static constexpr int kMoreThanEnoughTablets = 3;  // CheckTabletCount: more than this
    static constexpr float kTransitionSeconds = 2.5f;
    static constexpr float kVolcanoStageDelay = 0.5f;

    void Awake() override;

    // ---- tablet stage ----
    void AddTablet(int tabletColor);
    void RemoveTablet(int tabletColor);
    void ShowContinueButton(bool yesno);
    bool CheckTabletCount() const { return actualTablets > kMoreThanEnoughTablets; }
    void GoToVolcanSelection();
    // The average colour of the tablets inside, alpha 1 (unchanged while there are none).
    void CombineColors();

    // ---- volcano stage ----
    void PaintVolcan(int index);
    void TermometerValue();
    void FinishChangeTemp();
    bool eruptionStarted() const { return eruptionStarted_; }

private:
    bool IsTabletKind(int tabletColor) const;
    void AfterCountChanged();
    vexa::Sequence ToVolcanoStage();
    bool eruptionStarted_ = false;
};

}  // namespace pombo
