// The members other than the scale element: where each differs from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/animated_fixture.h"
#include "ui/animated/element_canvas_group_aplha_change_ac.h"
#include "ui/animated/element_image_color_change_ac.h"
#include "ui/animated/element_material_color_change_ac.h"
#include "ui/animated/element_move_ac.h"
#include "ui/animated/element_rect_move_ac.h"
#include "ui/animated/element_rotation_ac.h"
#include "ui/animated/element_simple_rotation_ac.h"

namespace pombo {
namespace {

using vexa::Color;
using vexa::RectTransform;
using vexa::Vec2;
using vexa::Vec3;

// Compares each component by absolute difference. The empty description lets GoogleMock build the
// failure text from the matcher's name.
MATCHER_P(NearVec3, expected, "") {
    return std::fabs(arg.x - expected.x) < 1e-3f && std::fabs(arg.y - expected.y) < 1e-3f &&
           std::fabs(arg.z - expected.z) < 1e-3f;
}
// Euler angles read back through a quaternion: a hundredth of a degree.
MATCHER_P(NearAngles, expected, "") {
    return std::fabs(arg.x - expected.x) < 1e-2f && std::fabs(arg.y - expected.y) < 1e-2f &&
           std::fabs(arg.z - expected.z) < 1e-2f;
}
// Anchors, like colours below, run from 0 to 1, so the tolerance is tighter than for positions.
MATCHER_P(NearVec2, expected, "") { return std::fabs(arg.x - expected.x) < 1e-4f && std::fabs(arg.y - expected.y) < 1e-4f; }
MATCHER_P(NearColor, expected, "") {
    return std::fabs(arg.r - expected.r) < 1e-4f && std::fabs(arg.g - expected.g) < 1e-4f &&
           std::fabs(arg.b - expected.b) < 1e-4f && std::fabs(arg.a - expected.a) < 1e-4f;
}

// ---- position ----

class ElementMoveTest : public testing::AnimatedFixture {
protected:
    // Makes an element that travels 4 units in 0.5 s, which is 32 frames of 0.125 units. The
    // fields are set before activation, so it starts by itself with these values.
    ElementMoveAC& Mover(ELEMENT_ANIMATION_TYPE type, vexa::Transform* parent = nullptr) {
        return Make<ElementMoveAC>(
            [type](ElementMoveAC& m) {
                m.duration = 0.5f;
                m.curve = Linear();
                m.animationType = type;
                m.SetStartAndEndPositions(Vec3(0, 0, 0), Vec3(4, 0, 0));
            },
            parent);
    }
};

TEST_F(ElementMoveTest, MovesInWorldOrLocalSpace) {
    vexa::GameObject& parent = vexa::GameObject::Create("parent");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    ElementMoveAC& world = Mover(ELEMENT_ANIMATION_TYPE::SINGLE, &parent.transform());
    ElementMoveAC& local = Mover(ELEMENT_ANIMATION_TYPE::SINGLE, &parent.transform());
    // Set after activation, when the run has already begun in world space; Stop and Play begin it
    // again with the new setting. Both elements then start from progress 0 before the first frame.
    local.setPositionOnLocal = true;
    local.Stop();
    local.Play();
    // Half the run, so both have covered 2 of 4 units. The world mover stands at 2 in spite of its
    // parent at 10, the local one at 10 + 2 = 12.
    Frames(16);
    EXPECT_THAT(world.transform().position(), NearVec3(Vec3(2, 0, 0)));
    EXPECT_THAT(local.transform().position(), NearVec3(Vec3(12, 0, 0)));
}

// Counts the calls for each type. LOOP reaches its end at frames 32, 64 and 96, so three calls.
// Coming back to the origin does not count: PINGPONG is back at 64 and 128 without a call, and
// PINGPONGONCE has one call although 200 frames cover both ways.
TEST_F(ElementMoveTest, CompletionIsCalledAtEachForwardEnd) {
    struct Case {
        ELEMENT_ANIMATION_TYPE type;
        int frames;
        int calls;
    } cases[] = {
        {ELEMENT_ANIMATION_TYPE::SINGLE, 200, 1},
        {ELEMENT_ANIMATION_TYPE::LOOP, 32 * 3, 3},
        {ELEMENT_ANIMATION_TYPE::PINGPONG, 64 * 2, 2},   // turns at 32 and 96
        {ELEMENT_ANIMATION_TYPE::PINGPONGONCE, 200, 1},
    };
    for (const Case& c : cases) {
        ElementMoveAC& m = Mover(c.type);
        int calls = 0;
        m.onAnimationComplete = [&calls] { ++calls; };
        Frames(c.frames);
        EXPECT_EQ(calls, c.calls) << static_cast<int>(c.type);
        // The callback holds a reference to this pass's counter, so the element has to be gone
        // before the counter is and before the next case steps the engine.
        vexa::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(ElementMoveTest, ActivationTakesTheOriginAndOffsetsTheDestinyEveryTime) {
    ElementMoveAC& m = Make<ElementMoveAC>([](ElementMoveAC& e) {
        e.duration = 0.5f;
        e.curve = Linear();
        e.setOriginPositionOnEnable = true;
        e.setDestinyPositionAsOriginPositionOffset = true;
        e.destinyPosition = Vec3(1, 0, 0);
        e.transform().SetPosition(Vec3(5, 0, 0));
    });
    // Activation read the origin from the transform, 5, and added it to the destiny: 1 + 5 = 6.
    // Halfway between them is 5.5.
    EXPECT_THAT(m.originPosition, NearVec3(Vec3(5, 0, 0)));
    EXPECT_THAT(m.destinyPosition, NearVec3(Vec3(6, 0, 0)));
    Frames(16);
    EXPECT_THAT(m.transform().position(), NearVec3(Vec3(5.5f, 0, 0)));

    m.gameObject().SetActive(false);  // the stop puts it on the destiny
    m.gameObject().SetActive(true);
    EXPECT_THAT(m.originPosition, NearVec3(Vec3(6, 0, 0)));
    // The offset is added to the destiny as it now stands, not to the 1 first set: 6 + 6 = 12.
    // Each activation therefore pushes the destiny further out.
    EXPECT_THAT(m.destinyPosition, NearVec3(Vec3(12, 0, 0)));
}

// ---- anchors ----

class ElementRectMoveTest : public testing::AnimatedFixture {
protected:
    void SetUp() override {
        // The base creates the scene, which has to exist before the panel is made.
        AnimatedFixture::SetUp();
        panel = &vexa::GameObject::CreateWith<RectTransform>("panel");
        // The fixed size of 200 by 100 lets anchor fractions be checked as lengths. The cast is
        // valid because the panel was created with a RectTransform.
        static_cast<RectTransform&>(panel->transform()).SetSizeDelta(Vec2(200, 100));
    }
    // The extra setup runs after the defaults, so it can replace them, and still before the
    // element is activated.
    ElementRectMoveAC& Slider(const std::function<void(ElementRectMoveAC&)>& more = {}) {
        return Make<ElementRectMoveAC, RectTransform>(
            [&](ElementRectMoveAC& s) {
                s.curve = Linear();
                // The order is origin minimum, origin maximum, destiny minimum, destiny maximum:
                // the left half of the panel slides to the right half.
                s.SetStartAndEndPositions(Vec2(0, 0), Vec2(0.5f, 1), Vec2(0.5f, 0), Vec2(1, 1));
                if (more) more(s);
            },
            &panel->transform());
    }
    static RectTransform& Rect(ElementRectMoveAC& s) { return static_cast<RectTransform&>(s.transform()); }
    vexa::GameObject* panel = nullptr;
};

TEST_F(ElementRectMoveTest, SlidesItsAnchorsInHalfASecondFillingThemEachStep) {
    ElementRectMoveAC& s = Slider();
    // The helper sets no duration, so this checks the class's own default.
    EXPECT_FLOAT_EQ(s.duration, 0.5f);
    // A stray offset that the next step has to clear, so that the element fills exactly the area
    // between its anchors.
    Rect(s).SetOffsetMin(Vec2(7, 7));
    Frames(16);
    EXPECT_THAT(Rect(s).anchorMin(), NearVec2(Vec2(0.25f, 0)));
    EXPECT_THAT(Rect(s).anchorMax(), NearVec2(Vec2(0.75f, 1)));
    EXPECT_THAT(Rect(s).offsetMin(), NearVec2(Vec2(0, 0)));
    EXPECT_THAT(Rect(s).offsetMax(), NearVec2(Vec2(0, 0)));
    // The anchors span 0.75 - 0.25 = 0.5 of the panel's 200, so 100 wide, and its full height of
    // 100.
    EXPECT_NEAR(s.getRect().width, 100.f, 1e-3f);
    EXPECT_NEAR(s.getRect().height, 100.f, 1e-3f);
    // 33 frames in total, one more than the 32 the run needs.
    Frames(17);
    EXPECT_FALSE(s.IsAnimating());
    EXPECT_THAT(Rect(s).anchorMin(), NearVec2(Vec2(0.5f, 0)));
}

TEST_F(ElementRectMoveTest, ActivationStepsRunInOrder) {
    ElementRectMoveAC& s = Slider([](ElementRectMoveAC& e) {
        // With no run started, the values below come from the activation steps alone.
        e.autoStartOnEnable = false;
        e.setOriginAnchorsOnEnable = true;
        e.setAnchorsFromOriginOnEnable = true;
        e.setDestinyPositionAsOriginAnchorOffset = true;
        e.SetStartAndEndPositions(Vec2(0, 0), Vec2(0, 0), Vec2(0.5f, 0), Vec2(0.5f, 0));
        auto& rect = static_cast<RectTransform&>(e.transform());
        rect.SetAnchors(Vec2(0.1f, 0.2f), Vec2(0.3f, 0.4f));
        rect.SetOffsetMax(Vec2(9, 9));
    });
    EXPECT_THAT(s.originMinAnchor, NearVec2(Vec2(0.1f, 0.2f)));
    EXPECT_THAT(s.originMaxAnchor, NearVec2(Vec2(0.3f, 0.4f)));
    EXPECT_THAT(Rect(s).offsetMax(), NearVec2(Vec2(0, 0)));
    // The origin taken from the rect is added to the destiny: 0.5 + 0.1 = 0.6 and 0 + 0.2 = 0.2,
    // then 0.5 + 0.3 = 0.8 and 0 + 0.4 = 0.4 for the maximum. Had the offset been added before the
    // origin was read, the zeros set above would have left the destiny unchanged.
    EXPECT_THAT(s.destinyMinAnchor, NearVec2(Vec2(0.6f, 0.2f)));
    EXPECT_THAT(s.destinyMaxAnchor, NearVec2(Vec2(0.8f, 0.4f)));
}

TEST_F(ElementRectMoveTest, AutoResetOnDisableGoesBackToTheOriginAfterTheStop) {
    struct Case {
        bool autoReset;
        // Disabled a quarter of the way through, the element is first put on its destiny at 0.5 by
        // the stop. The reset then takes it to 0; in the opposite order both cases would end at
        // 0.5.
        Vec2 anchorMin;
    } cases[] = {{false, Vec2(0.5f, 0)}, {true, Vec2(0, 0)}};
    for (const Case& c : cases) {
        ElementRectMoveAC& s = Slider([&](ElementRectMoveAC& e) { e.autoResetOnDisable = c.autoReset; });
        Frames(8);
        s.gameObject().SetActive(false);
        EXPECT_THAT(Rect(s).anchorMin(), NearVec2(c.anchorMin)) << c.autoReset;
        EXPECT_FLOAT_EQ(s.GetAnimationProgress(), 0.f);
        vexa::DestroyImmediate(&s.gameObject());
    }
}

// ---- rotation ----

class ElementRotationTest : public testing::AnimatedFixture {
protected:
    // The helper leaves autoStartOnEnable alone, so the class's default applies and tests start
    // the run with SwitchAnimation. A turn of 90 degrees about z in 32 frames makes the angles
    // easy to work out.
    ElementRotationAC& Turner(ELEMENT_ANIMATION_TYPE type, float duration = 0.5f) {
        return Make<ElementRotationAC>([=](ElementRotationAC& r) {
            r.duration = duration;
            r.curve = vexa::AnimationCurve::Linear(0, 0, 2, 2);  // keeps growing past 1
            r.animationType = type;
            r.startRotation = Vec3(10, 20, 0);
            r.targetRotation = Vec3(10, 20, 90);
        });
    }
    static Vec3 Euler(const AnimatedElementController& c) { return c.transform().localEulerAngles(); }
};

TEST_F(ElementRotationTest, DoesNotStartByItself) {
    ElementRotationAC& r = Turner(ELEMENT_ANIMATION_TYPE::SINGLE);
    EXPECT_FALSE(r.autoStartOnEnable);
    Frames(10);
    EXPECT_FALSE(r.IsAnimating());
    // The angles are still zero rather than startRotation's (10, 20, 0): activation does not place
    // the start angles here.
    EXPECT_THAT(Euler(r), NearAngles(Vec3(0, 0, 0)));
}

TEST_F(ElementRotationTest, SingleKeepsTurningPastOneUntilStopped) {
    ElementRotationAC& r = Turner(ELEMENT_ANIMATION_TYPE::SINGLE);
    r.SwitchAnimation(true);
    Frames(16);
    // Progress is 16 / 32 = 0.5, which gives 45 degrees. After 48 frames it is 1.5 and the angle
    // 135, past the target of 90.
    EXPECT_THAT(Euler(r), NearAngles(Vec3(10, 20, 45)));
    Frames(32);
    EXPECT_FLOAT_EQ(r.GetAnimationProgress(), 1.5f);
    EXPECT_THAT(Euler(r), NearAngles(Vec3(10, 20, 135)));
    Frames(100);
    EXPECT_TRUE(r.IsAnimating());
    // 148 frames make a progress of 4.625, so it goes on growing even beyond the curve's last key
    // at 2.
    EXPECT_GT(r.GetAnimationProgress(), 4.f);
    r.Stop();
    // The movers above are put on their destiny by a stop; this one returns to where it began.
    EXPECT_THAT(Euler(r), NearAngles(Vec3(10, 20, 0)));  // back to the start angles
    Frames(10);
    EXPECT_THAT(Euler(r), NearAngles(Vec3(10, 20, 0)));
}

TEST_F(ElementRotationTest, LoopWrapsWithoutPlacingTheTarget) {
    ElementRotationAC& r = Turner(ELEMENT_ANIMATION_TYPE::LOOP, 0.3f);  // a step does not land on 1
    r.SwitchAnimation(true);
    // Steps of 1/64 / 0.3: the twentieth carries the progress to 1.0417 and wraps it.
    Frames(19);
    ASSERT_GT(r.GetAnimationProgress(), 0.98f);
    Frames(1);
    // The extra 0.0417 is dropped, not carried into the next lap.
    EXPECT_FLOAT_EQ(r.GetAnimationProgress(), 0.f);
    // 90 * 1.0417 = 93.75 degrees. The wrap neither snaps the element to 90 nor back to its start;
    // the next step places it again.
    EXPECT_NEAR(Euler(r).z, 90.f * 20.f / 64.f / 0.3f, 1e-2f);  // where the overshooting step left it
}

TEST_F(ElementRotationTest, InitTurnedOffAndResetToStartingPoint) {
    ElementRotationAC& r = Turner(ELEMENT_ANIMATION_TYPE::SINGLE);
    r.autoStartOnEnable = true;
    r.SwitchAnimation(true);
    // Ends the current run and also clears autoStartOnEnable, so a later activation does not start
    // one.
    r.initTurnedOff();
    EXPECT_FALSE(r.IsAnimating());
    EXPECT_FALSE(r.autoStartOnEnable);
    r.Stop();

    r.transform().SetLocalEulerAngles(Vec3(30, 40, 50));
    // Changed after activation on purpose: the reset has to use the field's present value, not one
    // remembered from earlier.
    r.startRotation = Vec3(0, 0, 5);
    r.ResetToStartingPoint();
    EXPECT_THAT(Euler(r), NearAngles(Vec3(0, 0, 5)));
    EXPECT_FLOAT_EQ(r.GetAnimationProgress(), 0.f);
}

// Halfway is 10 + 0.5 * (50 - 10) = 30 degrees on the chosen axis, with the other two at 0.
TEST_F(ElementRotationTest, SimpleRotationTurnsOneAxis) {
    struct Case {
        ERotateAngle axis;
        Vec3 halfway;
    } cases[] = {
        {ERotateAngle::Z_AXIS, Vec3(0, 0, 30)},
        {ERotateAngle::Y_AXIS, Vec3(0, 30, 0)},
        {ERotateAngle::X_AXIS, Vec3(30, 0, 0)},
    };
    for (const Case& c : cases) {
        auto& r = Make<ElementSimpleRotationAC>([&](ElementSimpleRotationAC& s) {
            s.duration = 0.5f;
            s.curve = Linear();
            s.angleToRotate = c.axis;
            s.startRotation = 10;
            s.targetRotation = 50;
        });
        EXPECT_FALSE(r.IsAnimating());
        r.SwitchAnimation(true);
        Frames(16);
        EXPECT_THAT(Euler(r), NearAngles(c.halfway)) << static_cast<int>(c.axis);
        r.Stop();
        // A stop goes back to the start angle. Scaling the halfway vector by 10 / 30 gives 10
        // degrees on the same axis, so the table needs no second column.
        EXPECT_THAT(Euler(r), NearAngles(c.halfway * (10.f / 30.f))) << static_cast<int>(c.axis);
        vexa::DestroyImmediate(&r.gameObject());
    }
}

// ---- colours and transparency ----

class ElementColorTest : public testing::AnimatedFixture {};

TEST_F(ElementColorTest, ImageColourIsBlendedOnAnImageAddedWhenMissing) {
    auto& c = Make<ElementImageColorChangeAC, RectTransform>([](ElementImageColorChangeAC& e) {
        e.duration = 0.5f;
        e.curve = Linear();
        e.startColor = Color(1, 0, 0, 1);
        e.targetColor = Color(0, 0, 1, 0);
    });
    // The setup adds no image, so finding one shows that the component made it.
    vexa::Image* image = c.GetComponent<vexa::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(&c.Image(), image);
    // The start colour is in place straight after activation, before a frame has run.
    EXPECT_THAT(image->color, NearColor(Color(1, 0, 0, 1)));
    Frames(16);
    // Alpha is blended along with the colour channels: halfway from 1 to 0 is 0.5.
    EXPECT_THAT(image->color, NearColor(Color(0.5f, 0, 0.5f, 0.5f)));
    c.Stop();
    EXPECT_THAT(image->color, NearColor(Color(0, 0, 1, 0)));
    // Using the component again must find the image it added instead of adding a second one.
    EXPECT_EQ(c.gameObject().GetComponents<vexa::Image>().size(), 1u);
}

TEST_F(ElementColorTest, MaterialColourNeedsAMaterial) {
    auto& without = Make<ElementMaterialColorChangeAC>([](ElementMaterialColorChangeAC& e) {
        e.curve = Linear();
        e.startColor = Color(0, 0, 0, 1);
    });
    Frames(10);
    // Without a material the run makes no progress at all, instead of counting on with nothing to
    // colour.
    EXPECT_FLOAT_EQ(without.GetAnimationProgress(), 0.f);
    without.Stop();  // nothing to stop, nothing to place

    vexa::MaterialPtr material = vexa::Material::Make();
    auto& with = Make<ElementMaterialColorChangeAC>([&](ElementMaterialColorChangeAC& e) {
        e.duration = 0.5f;
        e.curve = Linear();
        // The element works on this same material object, so the test can read the colours from
        // its own pointer.
        e.material = material;
        e.startColor = Color(0, 0, 0, 1);
        e.targetColor = Color(1, 1, 1, 1);
    });
    EXPECT_THAT(material->color(), NearColor(Color(0, 0, 0, 1)));
    Frames(8);
    // 8 of 32 frames is a quarter of the way from black to white; alpha is 1 at both ends and
    // stays there.
    EXPECT_THAT(material->color(), NearColor(Color(0.25f, 0.25f, 0.25f, 1)));
    Frames(25);
    EXPECT_FALSE(with.IsAnimating());
    EXPECT_THAT(material->color(), NearColor(Color(1, 1, 1, 1)));
}

// No alpha values are set, so this also checks the defaults: from 0 to 1. 24 of 32 frames give
// 0.75, and nine more go one frame past the end.
TEST_F(ElementColorTest, GroupAlphaFadesOnAGroupAddedWhenMissing) {
    auto& fade = Make<ElementCanvasGroupAplhaChangeAC, RectTransform>([](ElementCanvasGroupAplhaChangeAC& e) {
        e.duration = 0.5f;
        e.curve = Linear();
    });
    vexa::CanvasGroup* group = fade.GetComponent<vexa::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    Frames(24);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    Frames(9);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_FALSE(fade.IsAnimating());
}

}  // namespace
}  // namespace pombo
