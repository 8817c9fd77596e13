#pragma once
// The start of the filling stage (disabled until the screen controller enables it): the rack leaves
// to the left, the mixing tube moves into the dipping position and the fill tube comes in; after the
// fill the marker body slides to the middle. Its hint card waits until no finger is down (a card
// dropped over a drag would leave the drag going on under it) and goes once the tube is in.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace pombo {

class MM_UI_Manager;
class MM_Sounds;

class MM_TimeToFill : public vexa::Component {
public:
    static constexpr float kRackExitX = -7.f;
    static constexpr vexa::Vec2 kDippingPosition{-1.5f, -2.92f};
    static constexpr float kFillTubeX = 1.f;
    // The mixing tube and the fill tube take this long whatever the rack's exit takes.
    static constexpr float kTubeMoveSeconds = 1.f;
    static constexpr float kAssembleMoveSeconds = 1.f;

    vexa::Ref<MM_UI_Manager> uiManagerScript;
    vexa::Ref<MM_Sounds> soundScript;
    vexa::Ref<vexa::GameObject> bottles;
    vexa::Ref<vexa::GameObject> tubeBottle;
    vexa::Ref<vexa::GameObject> tube;
    vexa::Vec3 bottlesStartingPos{0, 0, 0};
    vexa::Vec3 tubeBottleStartingPos{0, 0, 0};
    vexa::Vec3 tubeStartingPos{0, 0, 0};
    vexa::Ref<vexa::GameObject> assembleGO;
    float assembleXpos = 0;
    float moveAbsorbTime = 0;
    float moveAssembleTime = 0;
    bool moveForAbsorb = true;
    bool moveForAssemble = false;
    float timeForMovingBar = 2.351f;

    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;
    // The fill tube is seated in the marker body: its hint has nothing left to say.
    void TubeInserted();

private:
    void AdvanceOpeningMove(float dt);
    void AdvanceAssembleMove(float dt);
    void ShowTutorial(int index);
    static bool AFingerIsDown();

    int pendingTutorial_ = -1;
    bool carryHintShown_ = false;
};

}  // namespace pombo
