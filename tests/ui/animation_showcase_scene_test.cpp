// The showcase scene end to end: built from the catalogue, every member under every type, run by the
// frame loop, and restarted by its button.
#include "ui/animation_showcase_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/button.h"
#include "tests/ui/animated_fixture.h"
#include "ui/animated/element_move_multiple_ac.h"
#include "ui/animated/element_scale_ac.h"
#include "ui/wobble/scale_anim_continuos.h"
#include "ui/wobble/scaling_anim.h"

namespace pombo {
namespace {

using vexa::GameObject;
using vexa::Vec3;

class AnimatedElementShowcaseTest : public testing::AnimatedFixture {
protected:
    // Takes the place of the base SetUp, which would create an empty scene. The scene is loaded
    // through the catalogue by name, so its registration is tested as well.
    void SetUp() override {
        RegisterAnimationShowcase(engine().catalogue());
        ASSERT_NE(engine().LoadSceneNow(kAnimationShowcaseScene), nullptr);
    }
    // Finds an element by its object's name, such as "ElementScaleAC_LOOP". ASSERT macros cannot
    // be used in a function that returns a value, so a missing element throws, which ends the test
    // before a null is dereferenced.
    static AnimatedElementController& Element(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        auto* element = object ? object->GetComponent<AnimatedElementController>() : nullptr;
        if (!element) throw std::runtime_error("no element " + name);
        return *element;
    }
    // 1.2 * 64 = 76.8, so the 77th step is the first to pass the end; the 78th leaves one frame to
    // spare.
    static constexpr int kOneRun = 78;  // 1.2 s at 1/64 s, and the frame the run ends in
};

TEST_F(AnimatedElementShowcaseTest, ShowsEveryMemberUnderEveryType) {
    const char* members[] = {"ElementScaleAC",      "ElementMoveAC",
                             "ElementRectMoveAC",   "ElementRotationAC",
                             "ElementSimpleRotationAC", "ElementImageColorChangeAC",
                             "ElementMaterialColorChangeAC", "ElementCanvasGroupAplhaChangeAC",
                             "ElementMoveMultipleAC", "ElementRectMoveMultipleAC"};
    const char* types[] = {"SINGLE", "LOOP", "PINGPONG", "PINGPONGONCE"};
    std::set<std::string> classes;
    for (const char* member : members)
        for (int t = 0; t < 4; ++t) {
            AnimatedElementController& e = Element(std::string(member) + "_" + types[t]);
            // The order of types[] has to match the enum's values, from SINGLE as 0 to
            // PINGPONGONCE as 3.
            EXPECT_EQ(static_cast<int>(e.animationType), t) << member;
            EXPECT_TRUE(e.IsAnimating()) << member << " " << types[t];
            classes.insert(e.TypeName());
        }
    // The set folds a member's four types into one entry, so ten entries mean that no two members
    // share a class.
    EXPECT_EQ(classes.size(), 10u);
    for (const char* wobble : {"ScalingAnim", "BG_ButtonAnim", "ScaleAnimContinuos"})
        EXPECT_NE(GameObject::Find(wobble), nullptr) << wobble;
}

TEST_F(AnimatedElementShowcaseTest, RunsEndAsTheirTypesSay) {
    // After one run the single scale is done, while the one that goes there and back once is on
    // its way back.
    Frames(kOneRun);
    EXPECT_FALSE(Element("ElementScaleAC_SINGLE").IsAnimating());
    EXPECT_TRUE(Element("ElementRotationAC_SINGLE").IsAnimating());  // never ends by itself
    EXPECT_TRUE(Element("ElementScaleAC_PINGPONGONCE").IsAnimating());
    // Now 156 frames, about 2.44 s: enough for out and back at 2.4 s, but not for a route of three
    // 1.2 s legs.
    Frames(kOneRun);
    EXPECT_FALSE(Element("ElementScaleAC_PINGPONGONCE").IsAnimating());
    EXPECT_FALSE(Element("ElementCanvasGroupAplhaChangeAC_PINGPONGONCE").IsAnimating());
    EXPECT_TRUE(Element("ElementScaleAC_LOOP").IsAnimating());
    EXPECT_TRUE(Element("ElementScaleAC_PINGPONG").IsAnimating());
    EXPECT_TRUE(Element("ElementMoveMultipleAC_SINGLE").IsAnimating());  // three legs
    // 468 frames in total, about 7.3 s. The three-leg route out and back takes six legs, 7.2 s, so
    // it has just ended.
    Frames(kOneRun * 4);
    EXPECT_FALSE(Element("ElementMoveMultipleAC_SINGLE").IsAnimating());
    EXPECT_FALSE(Element("ElementRectMoveMultipleAC_PINGPONGONCE").IsAnimating());
    EXPECT_TRUE(Element("ElementRectMoveMultipleAC_PINGPONG").IsAnimating());
}

TEST_F(AnimatedElementShowcaseTest, TheWorldRouteFollowsItsCell) {
    GameObject* walker = GameObject::Find("ElementMoveMultipleAC_SINGLE");
    ASSERT_NE(walker, nullptr);
    const vexa::Transform& cell = *walker->transform().parent();
    // Expected points are given in the cell's space and converted to world space, so the test
    // holds wherever the layout puts the cell.
    auto expectAt = [&](Vec3 local, const char* when) {
        const Vec3 world = cell.TransformPoint(local);
        EXPECT_NEAR(walker->transform().position().x, world.x, 1e-2f) << when;
        EXPECT_NEAR(walker->transform().position().y, world.y, 1e-2f) << when;
    };
    expectAt(Vec3(-55, -35, 0), "at the origin");
    Frames(kOneRun - 1);  // the first leg ends exactly on its destination
    expectAt(Vec3(55, -35, 0), "first destination");
    // Three more runs outlast the two legs that are left, so the walker has come to rest on the
    // last point.
    Frames(kOneRun * 3);
    expectAt(Vec3(-55, 35, 0), "last destination");
}

TEST_F(AnimatedElementShowcaseTest, TheReplayButtonRestartsEverything) {
    Frames(kOneRun * 2);
    // The cast is unchecked: it relies on the name belonging to an ElementScaleAC.
    auto& scale = static_cast<ElementScaleAC&>(Element("ElementScaleAC_SINGLE"));
    ASSERT_FALSE(scale.IsAnimating());
    EXPECT_FLOAT_EQ(scale.transform().localScale().x, 1.f);
    auto* wobble = GameObject::Find("ScalingAnim")->GetComponent<ScalingAnim>();
    EXPECT_GT(wobble->actualTime, 1.f);

    GameObject* button = GameObject::Find("ReplayButton");
    ASSERT_NE(button, nullptr);
    // Calls the click handlers directly, so the test depends on neither the pointer nor the
    // button's place on screen.
    button->GetComponent<vexa::Button>()->onClick.Invoke();
    EXPECT_TRUE(scale.IsAnimating());
    EXPECT_FLOAT_EQ(scale.transform().localScale().x, 0.3f);
    // The wobble's clock passed 1 above, so a zero shows that the button restarts the wobbles too
    // and not just the elements.
    EXPECT_FLOAT_EQ(wobble->actualTime, 0.f);
    // 10 / 64 / 1.2 is about 0.13. An element started twice and stepped twice a frame would show
    // double that.
    Frames(10);
    // One run each, not two: the progress grows at 1/1.2 per second from 0.
    EXPECT_NEAR(Element("ElementScaleAC_LOOP").GetAnimationProgress(), 10.f / 64.f / 1.2f, 1e-4f);
    EXPECT_NEAR(scale.GetAnimationProgress(), 10.f / 64.f / 1.2f, 1e-4f);
}

TEST_F(AnimatedElementShowcaseTest, ThePulseAndTheWobblesRun) {
    auto* pulse = GameObject::Find("ScaleAnimContinuos");
    auto* wobble = GameObject::Find("ScalingAnim");
    Frames(3);
    // Checked after just three frames, so the pulse has to grow quickly from the start; for the
    // wobble any change from 1 is enough.
    EXPECT_GT(pulse->transform().localScale().x, 1.1f);
    EXPECT_NE(wobble->transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace pombo
