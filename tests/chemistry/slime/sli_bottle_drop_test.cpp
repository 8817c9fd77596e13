// Bottles and their drops: the tap that makes a drop, its tint, type and sorting, where drops land
// and what they leave, and the bottles' idle pictures.
#include "chemistry/slime/sli_bottle.h"
#include "chemistry/slime/sli_drop.h"
#include "engine/render/sprite_renderer.h"
#include "tests/chemistry/slime/slime_test_fixture.h"

namespace pombo::testing {
namespace {

using vexa::GameObject;

class SliBottleDropTest : public SlimeTest {
protected:
    void SetUp() override { OpenSlime(); }
    // Looks the drop up by object name and gives null when none is in the scene, so it also serves
    // to tell whether a drop still exists.
    Sli_Drop* FirstDrop() {
        GameObject* go = GameObject::Find("drop");
        return go ? go->GetComponent<Sli_Drop>() : nullptr;
    }
    // Dereferences the search result directly, so the name must belong to an object present in the
    // open scene.
    GameObject& Object(const char* name) { return *GameObject::Find(name); }
};

// Pairs a bottle's object name with the solution type that its drops must carry.
struct BottleCase {
    const char* bottle;
    int solutionType;
};
void PrintTo(const BottleCase& c, std::ostream* os) { *os << c.bottle; }

class SliBottleTapTest : public SliBottleDropTest, public ::testing::WithParamInterface<BottleCase> {};

// Follows one drop from the tap through its fall. It takes the bottle's tint and starts at the
// spout with sorting order 5, then moves to the front order while still in the air.
TEST_P(SliBottleTapTest, ATapDropsTheBottlesSolutionBehindItThenInFront) {
    Sli_Bottle& bottle = Get<Sli_Bottle>(GetParam().bottle);
    Tap(GetParam().bottle);
    Sli_Drop* drop = FirstDrop();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->solutionType, GetParam().solutionType);
    EXPECT_EQ(drop->dropRenderer->color, bottle.colorFormula);
    const vexa::Vec3 spout = bottle.dropPos->position();
    EXPECT_NEAR(drop->transform().position().x, spout.x, 0.05f);
    // The drop may already have begun to fall when it is read, so its height is only bounded from
    // below, 0.2 under the spout, while x must match closely.
    EXPECT_GT(drop->transform().position().y, spout.y - 0.2f);
    EXPECT_EQ(drop->dropRenderer->sortingOrder(), 5);
    StepSeconds(0.55);
    // Comparing pointers shows that this is the same drop, still falling, and not one that landed
    // and was replaced.
    ASSERT_EQ(FirstDrop(), drop);
    EXPECT_EQ(drop->dropRenderer->sortingOrder(), Sli_Bottle::kDropFrontSortingOrder);
}

INSTANTIATE_TEST_SUITE_P(Bottles, SliBottleTapTest,
                         ::testing::Values(BottleCase{"solutuioAScript", 0}, BottleCase{"solutuioBScript", 1}),
                         [](const auto& info) { return std::string(info.param.bottle); });

// Gives the type set on a drop and the counts both solutions must show after it lands, starting
// from zero.
struct LandingCase {
    int solutionType;
    int expectA, expectB;
};
void PrintTo(const LandingCase& c, std::ostream* os) { *os << "solution type " << c.solutionType; }

class SliDropLandingTest : public SliBottleDropTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(SliDropLandingTest, ADropInTheGlassCountsForItsSolutionOnce) {
    Get<Sli_Bottle>("solutuioAScript").FingerDown();
    Sli_Drop* drop = FirstDrop();
    ASSERT_NE(drop, nullptr);
    // The type is overwritten after the drop is made, so one bottle serves every case and landing
    // must use the drop's current value. Type 2, for example, leaves A at 0 and B at 1.
    drop->solutionType = GetParam().solutionType;
    GameObject& mouth = Object("GlassMouth");
    drop->Land(mouth);
    // A second landing in the same frame must add nothing. The drop object is still there for this
    // call and is gone only after the step below.
    drop->Land(mouth);
    EXPECT_EQ(solutions().solutionA, GetParam().expectA);
    EXPECT_EQ(solutions().solutionB, GetParam().expectB);
    Step();
    EXPECT_EQ(CountNamed("drop"), 0);
}

// Anything but 0 counts for B.
INSTANTIATE_TEST_SUITE_P(Types, SliDropLandingTest,
                         ::testing::Values(LandingCase{0, 1, 0}, LandingCase{1, 0, 1}, LandingCase{2, 0, 1}),
                         [](const auto& info) { return "SolutionType" + std::to_string(info.param.solutionType); });

TEST_F(SliBottleDropTest, ADropOnTheFloorLeavesASplashForHalfASecondAndCountsNothing) {
    Get<Sli_Bottle>("solutuioBScript").FingerDown();
    Sli_Drop* drop = FirstDrop();
    ASSERT_NE(drop, nullptr);
    // The position is copied before landing because the drop no longer exists after the step, and
    // the splash has to appear at the same x.
    const vexa::Vec3 at = drop->transform().position();
    drop->Land(Object("Floor"));
    Step();
    EXPECT_EQ(CountNamed("drop"), 0);
    GameObject* splash = GameObject::Find("waterDrop");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->transform().position().x, at.x, 1e-4f);
    EXPECT_EQ(solutions().solutionA + solutions().solutionB, 0);
    // Waiting 0.6 s goes just past the splash's half second, so none may remain.
    StepSeconds(0.6);
    EXPECT_EQ(CountNamed("waterDrop"), 0);
}

TEST_F(SliBottleDropTest, ADropTouchingAnUntaggedColliderFallsOn) {
    Get<Sli_Bottle>("solutuioAScript").FingerDown();
    Sli_Drop* drop = FirstDrop();
    // The bottle itself serves as the untagged collider. The same drop must survive the step, so
    // touching it neither counts nor destroys.
    drop->Land(Object("solutuioAScript"));
    Step();
    EXPECT_EQ(FirstDrop(), drop);
}

TEST_F(SliBottleDropTest, DropsFallIntoTheGlassUnderTheBottleOrOntoTheFloorBesideIt) {
    // Hold the glass under bottle A: the drop from A lands in it, the one from B misses.
    vaso().SetEnabled(false);
    // With its component disabled the glass stays where it is put. Only x changes, and the current
    // height is kept.
    vaso().transform().SetLocalPosition({-1.f, vaso().transform().localPosition().y, 0});
    Get<Sli_Bottle>("solutuioAScript").FingerDown();
    Get<Sli_Bottle>("solutuioBScript").FingerDown();
    bool splashed = false;
    for (int i = 0; i < 180 && CountNamed("drop") > 0; ++i) {
        Step();
        // A splash lasts only half a second and the two drops need not land together, so its
        // presence is remembered from each step instead of being checked once at the end.
        splashed |= Active("waterDrop");
    }
    EXPECT_EQ(CountNamed("drop"), 0);
    EXPECT_EQ(solutions().solutionA, 1);
    EXPECT_EQ(solutions().solutionB, 0);
    EXPECT_TRUE(splashed);
}

// Watches the sprite frame by frame and measures the time between changes, checking each gap
// against the bottle's limits with a small allowance for whole frames.
TEST_F(SliBottleDropTest, BottlesSwapTheirPicturesAtRandomMomentsBetweenHalfASecondAndTwo) {
    Sli_Bottle& bottle = Get<Sli_Bottle>("solutuioAScript");
    ASSERT_NE(bottle.img1, bottle.img2);
    int swaps = 0;
    vexa::SpritePtr last = bottle.sprai->sprite;
    float sinceSwap = 0.f;
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        sinceSwap += static_cast<float>(kFrame);
        if (bottle.sprai->sprite != last) {
            EXPECT_TRUE(bottle.sprai->sprite == bottle.img1 || bottle.sprai->sprite == bottle.img2);
            // The first gap is measured from the start of the loop and not from a swap, so it may
            // be shorter than the minimum. Only the upper limit applies to it.
            if (swaps > 0) {
                EXPECT_GE(sinceSwap, Sli_Bottle::kMinChangeTime - 0.02f);
            }
            EXPECT_LE(sinceSwap, Sli_Bottle::kMaxChangeTime + 0.05f);
            last = bottle.sprai->sprite;
            sinceSwap = 0.f;
            ++swaps;
        }
        EXPECT_GE(bottle.changeTime, Sli_Bottle::kMinChangeTime);
        EXPECT_LE(bottle.changeTime, std::max(Sli_Bottle::kMaxChangeTime, 1.5f));
    }
    // The loop covers twelve seconds at 60 steps a second. Even if every gap were two seconds
    // long, that would give 12 / 2 = 6 swaps.
    EXPECT_GE(swaps, 6);
}

}  // namespace
}  // namespace pombo::testing
