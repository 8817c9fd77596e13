/*
 * Collects the tablet mix and leads the player from the tablets to the eruption. AddTablet and
 * RemoveTablet keep the counts, and each change refreshes combineColor and the number shown.
 * GoToVolcanSelection closes the tablet stage and swaps the scene parts through a timed sequence.
 * On the volcano stage, messages bound in Awake drive the paint pots and thermometer, until
 * FinishChangeTemp passes count, temperature and colour to Vol_Explode. The flags finishAddTablet
 * and eruptionStarted_ are set once and not cleared here, so each of those two steps happens a
 * single time.
 */
#include "chemistry/volcano/vol_main.h"

#include <string>

#include "chemistry/volcano/vol_explode.h"
#include "chemistry/volcano/vol_sound_manager.h"
#include "chemistry/volcano/vol_ui_manager.h"
#include "chemistry/volcano/volcan_painter.h"
#include "engine/core/log.h"

namespace pombo {

namespace {
constexpr const char* kHappyTrigger = "Feliz";
constexpr const char* kSurpriseTrigger = "Sorpresa";

Vol_SoundManager* Sounds() { return Vol_SoundManager::instance.get(); }
}  // namespace

void Vol_Main::Awake() {
    instace = vexa::Ref<Vol_Main>(this);
    volExplode = vexa::Ref<Vol_Explode>(GetComponent<Vol_Explode>());
    BindMessage("GoToVolcanSelection", [this] { GoToVolcanSelection(); });
    BindMessage("TermometerValue", [this] { TermometerValue(); });
    BindMessage("FinishChangeTemp", [this] { FinishChangeTemp(); });
    // The two messages with an argument act only on an int; one carrying another type is ignored.
    BindMessage("PaintVolcan", [this](const vexa::MessageArg& arg) {
        if (const int* index = std::get_if<int>(&arg)) PaintVolcan(*index);
    });
    BindMessage("ShowContinueButton", [this](const vexa::MessageArg& arg) {
        if (const int* yesno = std::get_if<int>(&arg)) ShowContinueButton(*yesno != 0);
    });
}

// Guards the array indexing in AddTablet and RemoveTablet: kinds 0 to 2 pass, while -1 or 3 logs a
// warning and leaves the counts untouched.
bool Vol_Main::IsTabletKind(int tabletColor) const {
    if (tabletColor >= 0 && tabletColor < kTabletKinds) return true;
    vexa::Log::Warning("Vol_Main: no tablet kind " + std::to_string(tabletColor));
    return false;
}

void Vol_Main::AddTablet(int tabletColor) {
    if (!IsTabletKind(tabletColor)) return;
    if (!firstTablet) {
        firstTablet = true;
        if (monito) monito->SetTrigger(kHappyTrigger);
        if (auto* s = Sounds()) s->FirstEntryAnim();
    }
    ++actualTablets;
    // Tests for equality, so a tenth tablet does not trigger it again, but dropping to eight and
    // returning to nine does.
    if (actualTablets == kSurpriseTablets && monito) monito->SetTrigger(kSurpriseTrigger);
    // The total and the per-kind count must move together, because CombineColors divides the sum
    // over the kinds by actualTablets.
    ++tabletQuantity[static_cast<size_t>(tabletColor)];
    if (actualTablets > 0) ShowContinueButton(true);
    AfterCountChanged();
}

void Vol_Main::RemoveTablet(int tabletColor) {
    // Once the player has moved on, tablets that leave no longer alter the mix the eruption will
    // use.
    if (finishAddTablet || !IsTabletKind(tabletColor)) return;
    int& quantity = tabletQuantity[static_cast<size_t>(tabletColor)];
    // A tablet that leaves without having been counted in changes nothing.
    if (quantity <= 0 || actualTablets <= 0) return;
    --actualTablets;
    --quantity;
    ShowContinueButton(actualTablets > 0);
    AfterCountChanged();
}

void Vol_Main::AfterCountChanged() {
    CombineColors();
    if (auto* ui = Vol_UIManager::instace.get()) ui->ChangeNum(actualTablets);
}

void Vol_Main::CombineColors() {
    // Avoids dividing by zero and keeps the last colour when the volcano is emptied.
    if (actualTablets <= 0) return;
    float r = 0, g = 0, b = 0;
    for (size_t k = 0; k < tabletColors.size(); ++k) {
        const float n = static_cast<float>(tabletQuantity[k]);
        r += tabletColors[k].r * n;
        g += tabletColors[k].g * n;
        b += tabletColors[k].b * n;
    }
    const float count = static_cast<float>(actualTablets);
    // Two red tablets (1, 0, 0) and one blue (0, 0, 1) give about (0.67, 0, 0.33).
    combineColor = vexa::Color(r / count, g / count, b / count, 1.f);
}

void Vol_Main::ShowContinueButton(bool yesno) {
    // Touches the object only when its state differs, so the call made for each tablet does not
    // reactivate a button already showing.
    if (continueBotton && continueBotton->activeSelf() != yesno) continueBotton->SetActive(yesno);
}

void Vol_Main::GoToVolcanSelection() {
    if (finishAddTablet) return;
    finishAddTablet = true;
    if (transitionAnim) transitionAnim->SetEnabled(true);
    if (auto* s = Sounds()) s->VolcanEntry();
    StartSequence(ToVolcanoStage(), "ToVolcanoStage");
}

// The tablets disappear after 2.5 s and the volcano appears 0.5 s later, so neither part is shown
// by this sequence during that gap.
vexa::Sequence Vol_Main::ToVolcanoStage() {
    co_await vexa::Wait(kTransitionSeconds);
    if (transitionAnim) transitionAnim->SetEnabled(false);
    if (tabletsPart) tabletsPart->SetActive(false);
    co_await vexa::Wait(kVolcanoStageDelay);
    if (volcanoPart) volcanoPart->SetActive(true);
}

void Vol_Main::PaintVolcan(int index) {
    if (index < 0 || index >= kPaintPots) return;
    if (VolcanPainter* p = painter.get()) {
        // Choosing a pot is what switches the painter on if it was disabled; later choices only
        // change the brush colour.
        if (!p->enabled()) p->SetEnabled(true);
        p->brush.color = p->brushColorsh[static_cast<size_t>(index)];
    }
    for (int k = 0; k < kPaintPots; ++k) {
        vexa::Image* pot = paintColors[static_cast<size_t>(k)].get();
        if (!pot) continue;
        // Rewrites all the pots, so the one chosen before gets its cover back without being
        // remembered.
        pot->sprite = k == index ? paintNoCover[static_cast<size_t>(k)] : paintCover[static_cast<size_t>(k)];
    }
}

void Vol_Main::TermometerValue() {
    vexa::Slider* slider = temperaturaSlider.get();
    if (!slider) return;
    const float value = slider->value();
    if (vexa::Image* fill = temperaturaImg.get()) {
        // The fill and the sound take the slider's raw value, while the colour blend uses the
        // normalised one, which stays 0 to 1 whatever the slider's range.
        fill->SetFillAmount(value);
        fill->color = vexa::Color::Lerp(coldColor, warmColor, vexa::Mathf::Clamp01(slider->normalizedValue()));
    }
    if (auto* s = Sounds()) s->TermometerValue(value);
}

void Vol_Main::FinishChangeTemp() {
    // One eruption per visit: a second tap on the button would start a second ending.
    if (eruptionStarted_) return;
    eruptionStarted_ = true;
    for (const auto& control : paintStageControls)
        if (control) control->SetActive(false);
    // Has to come before StartExplotion, which receives combineColor as an argument.
    CombineColors();
    // Without a slider the eruption runs at the coldest setting. Three tablets with the slider
    // halfway pass 3 and 0.5, which at the default settings means power 5.5 for 6 s.
    const float temperature = temperaturaSlider ? temperaturaSlider->normalizedValue() : 0.f;
    if (Vol_Explode* explode = volExplode.get()) explode->StartExplotion(actualTablets, temperature, combineColor);
    if (auto* s = Sounds()) s->FinishTermometerPart();
}

}  // namespace pombo
