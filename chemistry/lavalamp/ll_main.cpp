/*
 * Runs the lamp's stages from the first pour to the lava. Scene messages and calls from the stages
 * arrive here and go out as animator triggers, sounds and material values. The water colour and
 * the tablet count gather while the child plays, and the final effect reads both when the lava
 * starts; after that, tablet changes are ignored.
 */
#include "chemistry/lavalamp/ll_main.h"

#include <algorithm>

#include "chemistry/lavalamp/ll_sound_manager.h"
#include "chemistry/lavalamp/ll_ui_manager.h"

namespace pombo {

void LL_Main::Awake() {
    BindMessage("ContinueToColor", [this] { ContinueToColor(); });
    BindMessage("ContinueToTablets", [this] { ContinueToTablets(); });
    BindMessage("StartFinalEffect", [this] { StartFinalEffect(); });
}

void LL_Main::Start() {
    if (!lavaMat) return;
    lavaMat->SetColor(kMainColor, vexa::Color::White());
    for (const char* name : kStartSpeedNames) lavaMat->SetFloat(name, kStartSpeed);
}

void LL_Main::SolutionClick() {
    if (firstAnimActivated) return;
    firstAnimActivated = true;
    if (auto* c = characterAnim.get()) c->SetTrigger("First");
    if (auto* s = soundManager.get()) s->FirstEntryKids();
}

void LL_Main::CombinePaint() {
    if (secondAnimActivated) return;
    secondAnimActivated = true;
    if (auto* c = characterAnim.get()) c->SetTrigger("Second");
    if (auto* s = soundManager.get()) s->SecondEntryKids();
}

void LL_Main::ContinueToColor() {
    if (auto* a = firstAnim.get()) a->SetEnabled(true);
    if (auto* s = soundManager.get()) s->FirstTransition();
}

void LL_Main::ContinueToTablets() {
    if (auto* a = firstAnim.get()) a->SetTrigger("Second");
}

void LL_Main::NewColor(vexa::Color colorsh) {
    waterColor = colorsh;
    // waterColor is stored even without a material, because SetLavaSpeeds later gives it to the
    // particles.
    if (lavaMat) lavaMat->SetColor(kMainColor, colorsh);
}

// Once the lava has started, `tablets` holds its index; tablets hidden with the table leave no trace.
void LL_Main::AddTablet() {
    if (!lavaStarted_) ++tablets;
}
void LL_Main::RemoveTablet() {
    if (!lavaStarted_) --tablets;
}

void LL_Main::ContinueToExplotion() {
    if (auto* ui = uiManager.get()) ui->ContinueToExplotion();
}

int LL_Main::LavaIndexFor(int tabletsInLamp) {
    // One, two and three tablets give 0, 1 and 2. Zero stays 0, and a count of 5 becomes 4 and is
    // clamped to 2.
    int n = tabletsInLamp > 0 ? tabletsInLamp - 1 : tabletsInLamp;
    // Only three tablets exist, but a count gone wrong must not read past the tables.
    return std::clamp(n, 0, 2);
}

void LL_Main::StartFinalEffect() {
    // The button is gone with the first tap; a second tap in the same frame must not start it twice.
    if (lavaStarted_) return;
    lavaStarted_ = true;
    StartSequence(FinalEffect(), "StartFinalEffect");
}

// n indexes arrays of three without a check, so it must be 0 to 2; LavaIndexFor guarantees that
// for FinalEffect.
void LL_Main::SetLavaSpeeds(int n) {
    const std::array<const std::array<float, 3>*, 4> speeds{&tabletsSpeed1, &tabletsSpeed2, &tabletsSpeed3, &tabletsSpeed4};
    if (lavaMat)
        for (size_t i = 0; i < speeds.size(); ++i) lavaMat->SetFloat(kLavaSpeedNames[i], (*speeds[i])[n]);
    // Both systems share the same speed; only the sign along y differs.
    const float direction[2] = {1.f, -1.f};
    vexa::ParticleSystem* systems[2] = {lavaParticlesUp.get(), lavaParticlesDown.get()};
    for (int k = 0; k < 2; ++k) {
        vexa::ParticleSystem* p = systems[k];
        if (!p) continue;
        p->main.startColor = waterColor;
        p->main.startLifetime = lavaParticleTime[n];
        p->emission.rateOverTime = kEmissionRates[n];
        p->velocityOverLifetime.enabled = true;
        p->velocityOverLifetime.velocity = {0.f, direction[k] * lavaParticleSpeed[n], 0.f};
    }
}

vexa::Sequence LL_Main::FinalEffect() {
    if (auto* ui = uiManager.get(); ui && ui->continueToExplotionBtn) ui->continueToExplotionBtn->SetActive(false);
    if (finalParticles) finalParticles->SetActive(true);
    if (auto* s = soundManager.get()) s->LavaParticles();

    // The count turns into the index here, so three tablets leave 2. StartFinalEffect sets
    // lavaStarted_ before this sequence begins, so no tablet can change the value any more.
    tablets = LavaIndexFor(tablets);
    const int n = tablets;
    SetLavaSpeeds(n);

    co_await vexa::Wait(particleChangeTime);

    if (auto* s = soundManager.get()) s->StartScrossFade(n);
    // The tables go only after the wait, together with the solutions, so the sparkle plays over
    // the old scene before the lava mask replaces it.
    for (auto& t : tables)
        if (t) t->SetActive(false);
    if (solutions) solutions->SetActive(false);
    if (lavaMask) lavaMask->SetActive(true);

    if (auto* c = characterAnim.get()) c->SetTrigger("Third");
    if (auto* s = soundManager.get()) s->ThirdEntryKids();
    if (auto* ui = uiManager.get()) ui->FinishGame();
}

}  // namespace pombo
