#pragma once
// The filling stage after its opening move, with a finger that holds the tweezers.
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "rezazavezaz/assembly/mm_tweezer.h"
#include "tests/rezazavezaz/assembly/workshop_fixture.h"

namespace pombo::testing {

class FillStageTest : public WorkshopTest {
protected:
    // Where the finger goes for the tube to be dipped, and for it to reach the marker body.
    static constexpr vexa::Vec3 kOverPaint{-1.5f, 1.5f, 0};
    static constexpr vexa::Vec3 kTipsOnDippedTube{-1.5f, 0.2f, 0};
    static constexpr vexa::Vec3 kOverBody{0.f, 2.6f, 0};
    // The tips are this far below the grip.
    static constexpr float kTipsBelowGrip = 2.8f;

    void StartStage() {
        // The stage follows the colour-ready sequence, which stops the mix's paint surface.
        w.gameStart->changePaintHeight = false;
        AddProgressBar();
        w.timeToFill->SetEnabled(true);
        StepSeconds(2.5);
        ASSERT_FALSE(w.timeToFill->moveForAbsorb);
    }
    // The screen's progress bar and its animator (bool "Start").
    void AddProgressBar() {
        auto& go = vexa::GameObject::CreateWith<vexa::RectTransform>("absorbingBar");
        bar = &go.AddComponent<vexa::Image>();
        bar->SetFillAmount(0);
        auto controller = std::make_shared<vexa::AnimatorController>("Bar");
        controller->AddBool("Start");
        controller->AddState("Idle", nullptr);
        barAnim = &go.AddComponent<vexa::Animator>(controller);
        w.fillTube->absorbingBar = *bar;
        w.fillTube->absorbingBarAnim = *barAnim;
    }
    vexa::Vec3 Grip() const { return w.tweezerGO->transform().position(); }
    void GrabTweezers() {
        finger_ = Grip();
        FingerDown(finger_);
        Step();
    }
    void MoveFingerTo(vexa::Vec3 to, int steps = 20) {
        DragTo(finger_, to, steps);
        finger_ = to;
    }
    void LiftFinger() {
        FingerUp();
        Step();
    }
    // Finger on the tweezers, tips over the waiting tube: it is picked up.
    void PickUpWaitingTube() {
        GrabTweezers();
        const vexa::Vec3 tube = w.tube->transform().position();
        MoveFingerTo({tube.x, tube.y + kTipsBelowGrip, 0});
        ASSERT_EQ(w.tube->transform().parent(), &w.tweezerGO->transform()) << "the tweezers did not pick the tube up";
    }
    void DipAndFill() {
        PickUpWaitingTube();
        MoveFingerTo(kOverPaint);
        ASSERT_EQ(w.tube->transform().parent(), &w.mixingTube->transform()) << "the tube was not dipped";
        ASSERT_TRUE(StepUntil([&] { return w.fillTube->allreadyFill; }, 60 * 7));
    }
    bool Parented(vexa::GameObject* parent) const { return w.tube->transform().parent() == &parent->transform(); }

    vexa::Vec3 finger_{0, 0, 0};
    vexa::Image* bar = nullptr;
    vexa::Animator* barAnim = nullptr;
};

}  // namespace pombo::testing
