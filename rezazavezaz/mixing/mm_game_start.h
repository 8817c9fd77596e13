#pragma once
// The colour-mixing stage: the bottle rack that slides the chosen bottle over the tube, squeezing
// (one drop per press, one every 0.5 s while held), the mix as drops land, the burst after the
// fifteenth drop and the colour-ready sequence.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace vexa {
class Animator;
class SpriteRenderer;
}  // namespace vexa

namespace pombo {

class MM_UI_Manager;
class MM_Sounds;

class MM_GameStart : public vexa::Component {
public:
    static constexpr int kBottleCount = 3;
    static constexpr int kMaxDrops = 15;
    static constexpr float kHoldRepeatSeconds = 0.5f;
    static constexpr float kIdleHintSeconds = 5.f;
    static constexpr float kPaintHeightEase = 0.3f;
    static constexpr float kColorReadyDelay = 1.2f;
    // Rack x that puts bottle 0, 1 or 2 over the tube.
    static constexpr std::array<float, kBottleCount> kRackPositions{1.25f, 0.f, -1.25f};
    // The drop appears this far behind the spawn point.
    static constexpr float kDropSpawnDepth = 0.25f;

    static constexpr vexa::Color kYellow{1.f, 0.952941f, 0.317647f, 1.f};
    static constexpr vexa::Color kBlue{0.109804f, 0.560784f, 0.819608f, 1.f};
    static constexpr vexa::Color kRed{0.8117647f, 0.3058823f, 0.3019608f, 1.f};

    vexa::Ref<MM_UI_Manager> uiManagerScript;
    vexa::Ref<MM_Sounds> soundScript;
    vexa::Ref<vexa::GameObject> bottles;
    std::array<vexa::Ref<vexa::SpriteRenderer>, kBottleCount> gameBottleSprites;
    std::array<vexa::SpritePtr, kBottleCount> bottleSprites;
    std::array<vexa::SpritePtr, kBottleCount> squishedBottleSprites;
    bool bottleIsMoving = false;
    float timeForMovingFinalBottles = 0.2f;
    float timeForMovingBottles = 0.35f;
    float actualTime = 0;
    float actualTimeFinalBottleMove = 0;
    float actualBottlePos = 0;
    float nextBottlePos = 0;
    int bottleIndex = 1;
    vexa::Ref<vexa::GameObject> tubeMask;
    float bottleMoveOffset = 0.3f;
    std::array<vexa::Color, kBottleCount> paintColor{kYellow, kBlue, kRed};
    vexa::Color actualColor = kBlue;
    vexa::Template dropPrefab;
    vexa::Ref<vexa::GameObject> dropSpawnPos;
    bool bottleIsPressed = false;
    float spawnLoopTimer = 0;
    int dropCount = 0;
    float afkTimer = 0;
    vexa::Ref<vexa::GameObject> dropHelpGO;
    vexa::Ref<vexa::Animator> animPaintLevel;
    vexa::Ref<vexa::Animator> animPaintDrop;
    vexa::Ref<vexa::SpriteRenderer> paint;
    vexa::Ref<vexa::SpriteRenderer> paintDrop;
    vexa::Ref<vexa::SpriteRenderer> paintGlow;
    vexa::Ref<vexa::GameObject> colorExplotionGO;
    vexa::Ref<vexa::GameObject> paintGlowGO;
    vexa::Ref<vexa::GameObject> paintHeight;
    // Paint surface world y per number of landed drops (0..15).
    std::vector<float> paintHeightY;
    int yellowCount = 0;
    int blueCount = 0;
    int redCount = 0;
    vexa::Color yellow = kYellow;
    vexa::Color blue = kBlue;
    vexa::Color red = kRed;
    vexa::Color mixedColor = vexa::Color::White();
    int dropCountFallen = 0;
    bool changePaintHeight = true;

    void Start() override;
    void Update() override;

    // A press on bottle `index`: slides the rack there, or squeezes it when the rack already stands there.
    void SelectBottle(int index);
    // The finger lets go: normal look, no more repeats.
    void DiselectBottle(int index);
    // Releases one drop of bottle `index` (ignored past fifteen drops or for a bottle not in place).
    void BottleIsPressed(int index);
    // A drop landed in the tube.
    void Mix();
    // Empties the tube for a new mix; the rack stays where it is.
    void Restart();

    vexa::Sequence ColorReadySequence();
    void DumpState(nlohmann::json& out) const override;

private:
    static bool IsBottle(int index) { return index >= 0 && index < kBottleCount; }
    void AdvanceRackSlide(float dt);
    void AdvanceHoldRepeat(float dt);
    void EasePaintSurface();
    void AdvanceIdleHint(float dt);
    void SpawnDrop();
    void TintPaint(const vexa::Color& color);
    void SetRackX(float x);
};

}  // namespace pombo
