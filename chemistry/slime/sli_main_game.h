#pragma once
// The slime's stage logic: the end of the solutions stage, the colour mix in the glass, the end of
// the shake stage and the result, whose kind the share of solution A decides.
#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"

namespace pombo {

class Sli_UIManager;
class Sli_Solutions;
class Sli_Vaso;
class Sli_Shake;
class Sli_SoundManager;
class Sli_MoveThings;

// Which slime came out, also the index of its final message.
enum class SlimeResult { Rock = 0, Cool = 1, Liquid = 2 };

class Sli_MainGame : public vexa::Component {
public:
    static constexpr int kColorCount = 6;
    static inline vexa::Ref<Sli_MainGame> instance;

    vexa::Ref<Sli_UIManager> uIManager;
    vexa::Ref<Sli_Solutions> solutionsScript;
    vexa::Ref<Sli_Vaso> vasoScript;
    vexa::Ref<Sli_Shake> shakeScript;
    vexa::Ref<Sli_SoundManager> soundManager;
    vexa::Ref<Sli_MoveThings> scenario1Anim;  // the solutions stage's scenery
    vexa::Ref<Sli_MoveThings> scenario2Anim;  // the colour combiner
    bool canAddColor = true;
    vexa::Template colorDrop;
    float animationAddColorTime = 2.5f;
    std::array<vexa::Color, kColorCount> colors{};
    std::array<int, kColorCount> paintColorIndex{};  // drops of each colour
    int dropCount = 0;
    vexa::Ref<vexa::SpriteRenderer> glassPaint;
    float actualTime = 0.f;
    bool combine = false;
    float combineTime = 1.5f;
    vexa::Color actualColor;
    vexa::Color colorResult;
    vexa::Ref<vexa::GameObject> smoke;
    std::vector<vexa::Ref<vexa::GameObject>> vasoThings;  // hidden after the shake
    vexa::Ref<vexa::GameObject> slimeLiquid;
    vexa::Ref<vexa::GameObject> slimeCool;
    vexa::Ref<vexa::GameObject> slimeRock;
    float AliquidPercentage = 85.f;
    float ArockPercentage = 65.f;
    vexa::Ref<vexa::Animator> anim;  // the character

    static constexpr const char* kColorLog = "JUGADOR PRESIONO EL BOTON CON INDEX: ";
    static constexpr const char* kPercentageLog = "porcentaje: ";
    static constexpr float kMixAlpha = 0.6f;
    static constexpr float kCombinerEnterDelay = 1.2f;
    static constexpr float kSurpriseDelay = 2.f;
    static constexpr float kMessageDelay = 3.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

    void BtnAddColor(int colorIndx);
    void CombineSolution(int colorIndex);
    void SolutionContinueBtn();
    void ColorContinueBtn();
    void FinishShake();
    void ShowSlime();

    // The share of A in percent, 0 when the glass holds nothing.
    static float PercentageOfA(int solutionA, int solutionB);
    SlimeResult ResultFor(float percentageOfA) const;

private:
    vexa::Sequence EnterCombiner();
    vexa::Sequence ReopenColors();
    vexa::Sequence RevealSlime(int messageIndex);
    vexa::GameObject* ResultObject(SlimeResult result) const;
    void PlayResultSound(SlimeResult result) const;

    bool solutionsDone_ = false;
    bool colorsDone_ = false;
    bool slimeShown_ = false;
};

}  // namespace pombo
