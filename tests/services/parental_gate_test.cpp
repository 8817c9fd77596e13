/*
 * Plays a finger on the parental gate and checks what reaches the device. A test asks ParentalGate
 * for a link, steps the engine so the gate's objects can be found by name, feeds touches at their
 * screen places, then reads the device's list of opened URLs and the callback count. Time comes
 * from the fixture's manual clock, so a six-second hold needs no six seconds of waiting.
 */
#include "services/parental_gate.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/ui/event_system.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"
#include "ui/kit/hold_button.h"

namespace pombo {
namespace {

const std::string kUrl = "https://www.tintoya.example/productos";

class ParentalGateTest : public vexa::testing::EngineTest {
protected:
    // The fixture's engine starts with no systems, so the event system has to be installed before
    // touches can reach the gate's buttons.
    void SetUp() override {
        vexa::EventSystem::Install(engine());
        engine().CreateEmptyScene("Test");
    }
    // A missing object fails the test without stopping it, so the lookup falls back to (0, 0)
    // instead of dereferencing null.
    vexa::Vec2 At(const char* name) {
        auto* go = vexa::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        auto at = go ? vexa::Screen::CenterOf(*go) : std::nullopt;
        EXPECT_TRUE(at) << name;
        return at.value_or(vexa::Vec2{0, 0});
    }
    // Holds a finger on the gate's button for `seconds`, then lifts it.
    void Hold(double seconds) {
        engine().input().FeedTouchDown(0, At("ParentalGateHold"));
        // The time becomes whole frames of 1/60 s: 2.8 s is 168 steps and 3.2 s is 192.
        StepSeconds(seconds);
        engine().input().FeedTouchUp(0);
        Step(2);
    }
    void Tap(const char* name) {
        engine().input().FeedTouchDown(0, At(name));
        Step();
        engine().input().FeedTouchUp(0);
        Step(2);
    }
    const std::vector<std::string>& opened() { return vexa::Device::state().openedUrls; }
};

TEST_F(ParentalGateTest, ALinkWaitsForTheGrownUp) {
    int after = 0;
    ParentalGate::OpenLink(kUrl, [&] { ++after; });
    Step(2);
    ASSERT_NE(ParentalGate::Find(), nullptr);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(after, 0);
    EXPECT_NE(vexa::GameObject::Find("ParentalGatePopup/Card/Question"), nullptr);
}

struct HoldCase {
    const char* name;
    double seconds;
    bool opens;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HoldCase.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name << ": held " << c.seconds << " s, " << (c.opens ? "opens" : "stays shut"); }

class ParentalGateHoldTest : public ParentalGateTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ParentalGateHoldTest, OnlyAFullHoldOpensTheLink) {
    int after = 0;
    ParentalGate::OpenLink(kUrl, [&] { ++after; });
    Step(2);
    Hold(GetParam().seconds);
    if (GetParam().opens) {
        EXPECT_EQ(opened(), std::vector<std::string>{kUrl});
        EXPECT_EQ(after, 1);
        EXPECT_EQ(ParentalGate::Find(), nullptr);
        // Find() must already be null here, while the object itself gets two more frames to leave
        // the scene.
        Step(2);
        EXPECT_EQ(vexa::GameObject::Find("ParentalGate"), nullptr);
    } else {
        EXPECT_TRUE(opened().empty());
        EXPECT_EQ(after, 0);
        EXPECT_NE(ParentalGate::Find(), nullptr);
    }
}

// The cases close in on the limit from both sides: 2.8 s must stay shut and 3.2 s must open.
INSTANTIATE_TEST_SUITE_P(Holds, ParentalGateHoldTest,
                         ::testing::Values(HoldCase{"Tap", 0.05, false}, HoldCase{"TwoSeconds", 2.0, false},
                                           HoldCase{"AlmostThree", 2.8, false}, HoldCase{"ThreeAndABit", 3.2, true},
                                           HoldCase{"Long", 6.0, true}),
                         vexa::testing::ByName());

TEST_F(ParentalGateTest, ShortHoldsDoNotAddUp) {
    ParentalGate::OpenLink(kUrl);
    Step(2);
    // Together these make 6 s, as long as the Long case that opens, so a gate that kept its
    // progress between touches would fail here.
    for (int i = 0; i < 4; ++i) Hold(1.5);
    EXPECT_TRUE(opened().empty());
    Hold(3.2);
    EXPECT_EQ(opened(), std::vector<std::string>{kUrl});
}

TEST_F(ParentalGateTest, CancelOpensNothingAndTakesTheGateDown) {
    int after = 0;
    ParentalGate::OpenLink(kUrl, [&] { ++after; });
    Step(2);
    Tap("ParentalGateCancel");
    EXPECT_EQ(ParentalGate::Find(), nullptr);
    // Longer than a hold that opens, so a countdown still running after the cancel would show up.
    StepSeconds(4);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(vexa::GameObject::Find("ParentalGate"), nullptr);
}

TEST_F(ParentalGateTest, ASecondLinkWhileTheGateIsUpIsIgnored) {
    ParentalGate::OpenLink(kUrl);
    Step(2);
    ParentalGate::OpenLink("https://www.tintoya.example/otra");
    Step(2);
    int gates = 0;
    // Counts the roots because a lookup by name would return one gate even if there were two.
    for (auto* root : engine().activeScene()->GetRootGameObjects()) gates += root->name() == "ParentalGate";
    EXPECT_EQ(gates, 1);
    Hold(3.2);
    EXPECT_EQ(opened(), std::vector<std::string>{kUrl});
}

TEST_F(ParentalGateTest, TurnedOffItOpensAtOnce) {
    ParentalGate::SetEnabled(false);
    int after = 0;
    ParentalGate::OpenLink(kUrl, [&] { ++after; });
    // No step comes before these checks: with the gate off, the link and the callback must be done
    // when OpenLink returns.
    EXPECT_EQ(opened(), std::vector<std::string>{kUrl});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(ParentalGate::Find(), nullptr);
}

TEST_F(ParentalGateTest, ALinkThatIsNotAWebPageIsRefusedAtOnceWithoutAskingAGrownUp) {
    ParentalGate::OpenLink("javascript:alert(1)");
    Step(2);
    EXPECT_EQ(ParentalGate::Find(), nullptr);
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(vexa::Log::Contains("refused to open", vexa::LogLevel::Error));
}

TEST_F(ParentalGateTest, ItCountsRealTimeWhenTheGameIsPaused) {
    ParentalGate::OpenLink(kUrl);
    Step(2);
    // Set once the gate is up; the manual clock still advances with each step, so the hold must be
    // measured in unscaled time.
    vexa::Time::SetTimeScale(0);
    Hold(3.2);
    EXPECT_EQ(opened(), std::vector<std::string>{kUrl});
}

TEST_F(ParentalGateTest, EachEngineStartsWithTheGateOn) {
    ParentalGate::SetEnabled(false);
    // The old engine goes before the new one is built; assigning directly would have both alive
    // for a moment.
    engine_.reset();
    engine_ = std::make_unique<vexa::Engine>(clock_);
    EXPECT_TRUE(ParentalGate::enabled());
}

}  // namespace
}  // namespace pombo
