// One whole play of the marker maker in its scene, by finger: the first drop, the mix, the fill, the
// assembly, the name and the box.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "rezazavezaz/assembly/mm_fill_tube.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "rezazavezaz/store/marker_color_text.h"
#include "tests/rezazavezaz/common/mm_scene_fixture.h"

namespace pombo {
namespace {

using vexa::Vec3;

class MarkerPlayTest : public testing::MarkerSceneTest {
protected:
    vexa::Vec2 ScreenAt(Vec3 world) {
        const Vec3 s = vexa::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(Vec3 world) {
        engine().input().FeedTouchDown(0, ScreenAt(world));
        Step();
        finger_ = world;
    }
    void MoveTo(Vec3 to, int steps = 25) {
        const Vec3 from = finger_;
        for (int i = 1; i <= steps; ++i) {
            engine().input().FeedTouchMove(0, ScreenAt(from + (to - from) * (static_cast<float>(i) / steps)));
            Step();
        }
        finger_ = to;
    }
    void Lift() {
        engine().input().FeedTouchUp(0);
        Step();
    }
    void SqueezeBottle(int index, int drops) {
        for (int i = 0; i < drops; ++i) {
            Tap("SelectBottle(" + std::to_string(index) + ")");
            StepSeconds(0.1);
        }
    }
    template <class T>
    T& Find(const std::string& name) {
        auto* go = vexa::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<T>();
    }

    // Where the finger holds the tweezers' grip (their tips hang below it).
    static constexpr Vec3 kGrip{2.05f, 0.9f, 0};
    static constexpr Vec3 kOverWaitingTube{1.f, 1.2f, 0};
    static constexpr Vec3 kOverPaint{-1.5f, 1.5f, 0};
    static constexpr Vec3 kOnDippedTube{-1.5f, 0.2f, 0};
    static constexpr Vec3 kOverBody{0.f, 2.6f, 0};
    Vec3 finger_{0, 0, 0};
};

TEST_F(MarkerPlayTest, AMarkerFromTheFirstDropToTheBox) {
    StoreSlot(0, "FFF351", "Sol");
    auto& ui = OpenGame(true);
    Tap("CloseTutorial");

    // Mixing: the blue bottle stands over the tube; fifteen drops, and the colour is ready.
    SqueezeBottle(1, 15);
    ASSERT_TRUE(StepUntil([&] { return ui.gameStartScript->dropCountFallen == 15; }, 300));
    StepSeconds(1.5);
    EXPECT_EQ(ui.colorReadyAnim->GetCurrentAnimatorStateInfo().name, "Enter");
    EXPECT_EQ(ui.combinationsAnim->GetCurrentAnimatorStateInfo().name, "Finished");
    Tap("TimeToFill");
    StepSeconds(3);
    ASSERT_TRUE(Active("tutorial"));
    EXPECT_EQ(ui.tutorialImage->sprite, ui.tutorialImagesArray[0]);
    Tap("CloseTutorial");

    // Filling: the tweezers take the tube to the paint; the bar runs while it fills.
    auto& fill = Find<MM_FillTube>("tube");
    Press(kGrip);
    MoveTo(kOverWaitingTube);
    MoveTo(kOverPaint);
    StepSeconds(2);
    EXPECT_TRUE(fill.startFilling);
    EXPECT_TRUE(ui.soundManagerScript->isAbsorbing);
    EXPECT_GT(fill.absorbingBar->fillAmount(), 0.3f);
    ASSERT_TRUE(StepUntil([&] { return fill.allreadyFill; }, 60 * 5));
    StepSeconds(1.3);  // the marker body slides in, and its tutorial card shows
    Lift();
    EXPECT_TRUE(Active("tutorial"));
    EXPECT_EQ(ui.tutorialImage->sprite, ui.tutorialImagesArray[1]);
    Tap("CloseTutorial");

    // Into the marker body; the machine finishes it and its head takes the colour.
    Press(kOverPaint);
    MoveTo(kOnDippedTube);
    StepSeconds(1.1);
    MoveTo(kOverBody);
    Lift();
    EXPECT_TRUE(fill.inserted());
    StepSeconds(5.5);
    ASSERT_TRUE(Active("assemblyGO"));
    // White + (mix − white) × 1 lands on the mix to within a float's rounding.
    EXPECT_EQ(MarkerColorText::FromColor(ui.markerHead->color), "1C8FD1");
    EXPECT_FALSE(ui.fillMarkedHead);
    EXPECT_EQ(fill.markerAlgodon->color, ui.gameStartScript->mixedColor);

    // Naming and storing.
    Tap("ShowMarkerName");
    StepSeconds(1.2);
    ASSERT_TRUE(Active("giveNameGO"));
    Tap("markerNameInput");
    Type("Cielo");
    StepSeconds(0.6);
    Tap("StoreNewColorAndShowMarkers");
    StepSeconds(1.2);
    EXPECT_TRUE(Active("markers"));
    EXPECT_EQ(MarkerSlots::ColorText(1), "1C8FD1");
    EXPECT_EQ(MarkerSlots::NameOf(1), "Cielo");
    EXPECT_EQ(MarkerSlots::NameOf(0), "Sol");
    EXPECT_EQ(Colors().colorMarkerImage[1]->color, ui.gameStartScript->mixedColor);
    EXPECT_EQ(vexa::Prefs::GetInt("MM_TUTORIAL"), 1);
    EXPECT_EQ(GameEvents(), (std::vector<std::string>{"REZAZAVEZAZ_TERMINO_EL_PLUMON"}));
}

}  // namespace
}  // namespace pombo

namespace pombo::testing {
namespace {

// Up to a filled tube, still held, with the first-play cards closed on the way.
class MarkerCarryHintTest : public MarkerPlayTest {
protected:
    MM_FillTube& FillHeld() {
        auto& ui = OpenGame(true);
        Tap("CloseTutorial");
        SqueezeBottle(1, 15);
        EXPECT_TRUE(StepUntil([&] { return ui.gameStartScript->dropCountFallen == 15; }, 300));
        StepSeconds(1.5);
        Tap("TimeToFill");
        StepSeconds(3);
        Tap("CloseTutorial");
        auto& fill = Find<MM_FillTube>("tube");
        Press(kGrip);
        MoveTo(kOverWaitingTube);
        MoveTo(kOverPaint);
        EXPECT_TRUE(StepUntil([&] { return fill.allreadyFill; }, 60 * 7));
        StepSeconds(1.3);  // the marker body has slid in
        return fill;
    }
};

TEST_F(MarkerCarryHintTest, TheCardWaitsForTheFingerToLift) {
    FillHeld();
    StepSeconds(2.0);
    EXPECT_FALSE(Active("tutorial")) << "not over a drag that is going on";
    Lift();
    EXPECT_TRUE(Active("tutorial"));
}

TEST_F(MarkerCarryHintTest, NoCardOnceTheTubeIsAlreadyIn) {
    MM_FillTube& fill = FillHeld();
    // Straight on into the body without letting go.
    MoveTo(kOnDippedTube);
    StepSeconds(1.1);
    MoveTo(kOverBody);
    Lift();
    ASSERT_TRUE(fill.inserted());
    StepSeconds(1.0);
    EXPECT_FALSE(Active("tutorial"));
}

}  // namespace
}  // namespace pombo::testing
