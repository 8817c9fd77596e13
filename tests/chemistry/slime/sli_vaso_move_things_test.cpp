// The sliding glass and the scenery's animator switch.
#include "chemistry/slime/sli_move_things.h"
#include "chemistry/slime/sli_vaso.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace pombo {
namespace {

using vexa::GameObject;

// Works on a bare glass in an empty engine, without the slime scene, so nothing else can move it
// or stop it.
class SliVasoTest : public vexa::testing::EngineTest {
protected:
    // The starting x can be chosen because the glass slides along x alone; the returned component
    // belongs to its game object.
    Sli_Vaso& MakeGlass(float x = 0.f) {
        GameObject& go = GameObject::Create("vasoScript");
        go.transform().SetLocalPosition({x, -3.f, 0});
        return go.AddComponent<Sli_Vaso>();
    }
    float X(const Sli_Vaso& v) { return v.transform().localPosition().x; }
};

// The time to the next turn starts at 0, so the first frame moves the glass right, finds the time
// used up, flips the direction and draws a new interval between the two limits.
TEST_F(SliVasoTest, TheFirstFrameAlreadyTurnsTheGlass) {
    Sli_Vaso& v = MakeGlass();
    Step();
    EXPECT_GT(X(v), 0.f);  // moved right first...
    EXPECT_FLOAT_EQ(v.direction, -1.f);  // ...and turned, changeTime being 0
    EXPECT_GE(v.changeTime, v.minChangeTime);
    EXPECT_LE(v.changeTime, v.maxChangeTime);
}

TEST_F(SliVasoTest, ItStaysOnItsTrackAtSpeedsWithinTheLimits) {
    Sli_Vaso& v = MakeGlass();
    float lo = 0, hi = 0;
    int turns = 0;
    float lastDirection = v.direction;
    // 1800 frames of 1/60 s are 30 s of sliding, enough for many random turns.
    for (int i = 0; i < 60 * 30; ++i) {
        Step();
        lo = std::min(lo, X(v));
        hi = std::max(hi, X(v));
        EXPECT_GE(v.speed, v.minSpeed);
        EXPECT_LE(v.speed, v.maxSpeed);
        // The comparison adds 1 in a frame where the direction changed and 0 otherwise.
        turns += v.direction != lastDirection;
        lastDirection = v.direction;
    }
    // The glass may pass an end before it is turned back, and one frame moves it by at most
    // maxSpeed / 60.
    const float overshoot = v.maxSpeed / 60.f + 1e-4f;  // at most one frame past an end
    EXPECT_GE(lo, v.leftValue - overshoot);
    EXPECT_LE(hi, v.rightValue + overshoot);
    // These lower bounds keep the test from passing with a glass that hardly moves or seldom
    // turns.
    EXPECT_LT(lo, -0.5f);
    EXPECT_GT(hi, 0.5f);
    EXPECT_GT(turns, 15);
}

TEST_F(SliVasoTest, OnceStoppedItGlidesToTheCentreWithinASecondAndStays) {
    Sli_Vaso& v = MakeGlass(0.9f);
    Step();
    v.endMovement = true;
    // The glide runs on this clock, so it must start from 0 together with the stop flag; a
    // leftover value would make the glass begin part of the way along.
    v.actualTime = 0.f;
    const float from = X(v);
    StepSeconds(0.5);
    EXPECT_LT(std::abs(X(v)), std::abs(from));
    // Halfway through it must be nearer the centre but not there yet, which tells a glide from a
    // jump.
    EXPECT_GT(std::abs(X(v)), 0.f);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(X(v), 0.f);
    // Another second shows that it neither drifts past the centre nor starts sliding again.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(X(v), 0.f);
}

class SliMoveThingsTest : public vexa::testing::EngineTest {
protected:
    // The controller member is declared further down but is initialised before this body runs, so
    // it can be filled in here.
    SliMoveThingsTest() {
        auto clip = std::make_shared<vexa::AnimationClip>("Idle", 1.f, vexa::WrapMode::Loop);
        controller->AddTrigger("Enter");
        controller->AddState("Idle", clip);
        controller->AddState("In", std::make_shared<vexa::AnimationClip>("In", 1.f));
        // The trigger is the only way out of Idle, so being in the In state proves that it was
        // set.
        controller->AddTransition("Idle", "In").WhenTrigger("Enter");
    }
    std::shared_ptr<vexa::AnimatorController> controller = std::make_shared<vexa::AnimatorController>("Scenery");
};

TEST_F(SliMoveThingsTest, WithoutAnAnimatorEveryOperationWarnsAndDoesNothingElse) {
    GameObject& go = GameObject::Create("scenery");
    auto& move = go.AddComponent<Sli_MoveThings>();
    const char* operations[] = {"EnableExitAnim", "EnableAnim_2", "EnableAnim", "EnableExitAnim_2", "AnimFinish"};
    for (const char* op : operations) {
        // The log is emptied for each operation, so the count of 1 belongs to that operation
        // alone.
        vexa::Log::Clear();
        // Called by name, as an animation event or a button would do; the message counts as
        // delivered even though there is no animator to act on.
        EXPECT_TRUE(go.SendMessage(op, std::string("Enter"))) << op;
        EXPECT_EQ(vexa::Log::Count("NO SE ENCUENTRA LA ANIMACION DE SALIDA"), 1u) << op;
    }
    (void)move;
}

TEST_F(SliMoveThingsTest, EnablingWithATriggerPlaysItAndAnimFinishSwitchesOff) {
    GameObject& go = GameObject::Create("scenery");
    auto& animator = go.AddComponent<vexa::Animator>(controller);
    // Starts switched off, so the enabled checks below can only pass through the component's own
    // calls.
    animator.SetEnabled(false);
    auto& move = go.AddComponent<Sli_MoveThings>();
    move.anim = vexa::Ref<vexa::Animator>(animator);

    move.EnableExitAnim();
    EXPECT_TRUE(animator.enabled());
    Step(3);
    // Without a trigger the animator is switched on but stays in its first state.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    move.AnimFinish();
    EXPECT_FALSE(animator.enabled());

    // With a trigger name the same switch also starts the transition, here from Idle to In.
    go.SendMessage("EnableAnim", std::string("Enter"));
    EXPECT_TRUE(animator.enabled());
    Step(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("In"));
}

}  // namespace
}  // namespace pombo
