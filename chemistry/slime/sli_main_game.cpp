/*
 * Runs the slime from the solutions stage to the result. SolutionContinueBtn sends the solutions
 * scenery out and brings in the colour combiner; each accepted colour press creates a drop, whose
 * own call to CombineSolution sets the new mix that Update fades into the glass. ColorContinueBtn
 * opens the shake stage, and the FinishShake and ShowSlime messages lead to the slime chosen by
 * the share of solution A. Delays run as sequences, and one-way flags let the two continue buttons
 * and the reveal act only once.
 */
#include "chemistry/slime/sli_main_game.h"

#include <nlohmann/json.hpp>
#include <charconv>
#include <string>

#include "chemistry/slime/sli_color_drop.h"
#include "chemistry/slime/sli_move_things.h"
#include "chemistry/slime/sli_shake.h"
#include "chemistry/slime/sli_solutions.h"
#include "chemistry/slime/sli_sound_manager.h"
#include "chemistry/slime/sli_ui_manager.h"
#include "chemistry/slime/sli_vaso.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace pombo {

using namespace vexa;

namespace {

// The shortest text that reads back as the same number ("81.25", "62.5", "100").
std::string NumberText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

void Sli_MainGame::Awake() {
    // Colour buttons and drops reach the game through this reference; if a second game wakes, it
    // takes over.
    instance = Ref<Sli_MainGame>(this);
    BindMessage("BtnAddColor", [this](const MessageArg& arg) {
        // A message whose argument is not an int is ignored.
        if (const int* index = std::get_if<int>(&arg)) BtnAddColor(*index);
    });
    BindMessage("FinishShake", [this] { FinishShake(); });
    BindMessage("ShowSlime", [this] { ShowSlime(); });
}

void Sli_MainGame::Start() {
    // Without any colour the slime keeps the colour of the plain mix.
    if (glassPaint) {
        actualColor = glassPaint->color;
        colorResult = glassPaint->color;
    }
}

void Sli_MainGame::Update() {
    if (!combine) return;
    actualTime += Time::deltaTime();
    // A combineTime of zero or less jumps straight to the final colour instead of dividing by it.
    const float t = combineTime > 0 ? Mathf::Clamp01(actualTime / combineTime) : 1.f;
    if (glassPaint) glassPaint->color = Color::Lerp(actualColor, colorResult, t);
    // Cleared only after the step with t = 1, so the glass ends exactly on colorResult.
    if (actualTime >= combineTime) combine = false;
}

void Sli_MainGame::BtnAddColor(int colorIndx) {
    Log::Message(kColorLog + std::to_string(colorIndx));
    if (!canAddColor || colorIndx < 0 || colorIndx >= kColorCount) return;
    // Further presses are refused until ReopenColors has waited animationAddColorTime, 2.5 seconds
    // by default. The mix itself stays unchanged here; it moves when the created drop calls
    // CombineSolution.
    canAddColor = false;
    StartSequence(ReopenColors(), "ReopenColors");
    if (scenario2Anim) scenario2Anim->EnableAnim("Drop");
    if (colorDrop) {
        GameObject& created = Instantiate(colorDrop);
        if (auto* drop = created.GetComponent<Sli_ColorDrop>()) drop->SetColor(colorIndx);
    }
    if (Sli_SoundManager* sound = soundManager.get()) sound->CombinerPress();
}

Sequence Sli_MainGame::ReopenColors() {
    co_await Wait(animationAddColorTime);
    canAddColor = true;
}

void Sli_MainGame::CombineSolution(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= kColorCount) return;
    // Starting from the colour now on show avoids a jump when a drop lands in the middle of a
    // fade.
    actualColor = glassPaint ? glassPaint->color : colorResult;
    ++dropCount;
    ++paintColorIndex[colorIndex];
    Color sum(0, 0, 0, 0);
    // Averages over all drops so far, not just the last two colours. Two drops of (1,0,0) and one
    // of (0,0,1) sum to (2,0,1), and dividing by 3 gives about (0.67, 0, 0.33). dropCount must
    // stay the total of paintColorIndex; it is at least 1 here because it was just raised.
    for (int i = 0; i < kColorCount; ++i) sum = sum + colors[i] * static_cast<float>(paintColorIndex[i]);
    const float n = static_cast<float>(dropCount);
    // The summed alpha is dropped in favour of a fixed one, so the mix stays equally translucent
    // whatever colours go in.
    colorResult = Color(sum.r / n, sum.g / n, sum.b / n, kMixAlpha);
    actualTime = 0.f;
    combine = true;
}

void Sli_MainGame::SolutionContinueBtn() {
    if (solutionsDone_) return;
    solutionsDone_ = true;
    if (Sli_Vaso* vaso = vasoScript.get()) {
        vaso->endMovement = true;
        vaso->actualTime = 0.f;
    }
    if (scenario1Anim) scenario1Anim->EnableExitAnim();
    StartSequence(EnterCombiner(), "EnterCombiner");
}

Sequence Sli_MainGame::EnterCombiner() {
    co_await Wait(kCombinerEnterDelay);
    if (Sli_MoveThings* combiner = scenario2Anim.get()) {
        combiner->gameObject().SetActive(true);
        combiner->EnableAnim("Enter");
    }
    if (Sli_SoundManager* sound = soundManager.get()) sound->CombinerEnter();
}

void Sli_MainGame::ColorContinueBtn() {
    if (colorsDone_) return;
    colorsDone_ = true;
    if (scenario2Anim) scenario2Anim->EnableExitAnim_2("Exit");
    if (Sli_SoundManager* sound = soundManager.get()) sound->CombinerExit();
    // Sli_Shake ignores all input until this is set, so shaking during the earlier stages does not
    // count.
    if (Sli_Shake* shake = shakeScript.get()) shake->checkAccelerometer = true;
}

void Sli_MainGame::FinishShake() {
    if (smoke) smoke->SetActive(true);
    if (Sli_SoundManager* sound = soundManager.get()) sound->Explotion();
    for (const Ref<GameObject>& thing : vasoThings)
        if (thing) thing->SetActive(false);
}

float Sli_MainGame::PercentageOfA(int solutionA, int solutionB) {
    const int total = solutionA + solutionB;
    // Multiplying first keeps whole percentages exact (13 of 20 is 65, not 64.99998).
    return total > 0 ? 100.f * static_cast<float>(solutionA) / static_cast<float>(total) : 0.f;
}

// The lower limit belongs to Rock and the upper one to Liquid. With the defaults 65 and 85, 13 of
// 20 drops is 65 and gives Rock, 14 of 20 is 70 and gives Cool, and 17 of 20 is 85 and gives
// Liquid. An empty glass counts as 0 and so gives Rock.
SlimeResult Sli_MainGame::ResultFor(float percentageOfA) const {
    if (percentageOfA <= ArockPercentage) return SlimeResult::Rock;
    if (percentageOfA < AliquidPercentage) return SlimeResult::Cool;
    return SlimeResult::Liquid;
}

void Sli_MainGame::ShowSlime() {
    if (slimeShown_) return;
    slimeShown_ = true;
    const Sli_Solutions* solutions = solutionsScript.get();
    const float p = solutions ? PercentageOfA(solutions->solutionA, solutions->solutionB) : 0.f;
    Log::Message(kPercentageLog + NumberText(p));
    // The mix carries the glass's alpha of 0.6, while the slime itself should be opaque.
    colorResult.a = 1.f;
    const SlimeResult result = ResultFor(p);
    if (GameObject* slime = ResultObject(result)) {
        slime->SetActive(true);
        // Only the hard slime takes the mixed colour; the other two keep their own look.
        if (result == SlimeResult::Rock)
            if (auto* renderer = slime->GetComponent<SpriteRenderer>()) renderer->color = colorResult;
    }
    PlayResultSound(result);
    // The enum value doubles as the message index, so reordering SlimeResult would change which
    // message appears.
    StartSequence(RevealSlime(static_cast<int>(result)), "RevealSlime");
}

Sequence Sli_MainGame::RevealSlime(int messageIndex) {
    co_await Wait(kSurpriseDelay);
    if (anim) anim->SetTrigger("Surprise");
    if (Sli_SoundManager* sound = soundManager.get()) sound->Surprise();
    // This wait follows the first one, so the message comes 2 + 3 = 5 seconds after ShowSlime.
    co_await Wait(kMessageDelay);
    if (Sli_UIManager* ui = uIManager.get()) ui->ShowMessage(messageIndex);
}

GameObject* Sli_MainGame::ResultObject(SlimeResult result) const {
    switch (result) {
        case SlimeResult::Rock: return slimeRock.get();
        case SlimeResult::Cool: return slimeCool.get();
        case SlimeResult::Liquid: return slimeLiquid.get();
    }
    // Reached only by a value outside the three enumerators; ShowSlime then activates nothing.
    return nullptr;
}

void Sli_MainGame::PlayResultSound(SlimeResult result) const {
    Sli_SoundManager* sound = soundManager.get();
    if (!sound) return;
    switch (result) {
        case SlimeResult::Rock: sound->SlimeRock(); break;
        case SlimeResult::Cool: sound->SlimeCool(); break;
        case SlimeResult::Liquid: sound->SlimeLiquid(); break;
    }
}

void Sli_MainGame::DumpState(nlohmann::json& out) const {
    out["dropCount"] = dropCount;
    out["paintColorIndex"] = paintColorIndex;
    out["canAddColor"] = canAddColor;
    out["colorResult"] = {colorResult.r, colorResult.g, colorResult.b, colorResult.a};
}

}  // namespace pombo
