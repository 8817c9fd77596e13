/*
 * Checks that toggles flip on a tap and that a group keeps no more than one of its members on.
 * Tests build their objects with MakeToggle and MakeGroup, run a Step, then tap or set toggles and
 * compare isOn() and ActiveToggles() with what they expect. The callbacks are logged in changes_
 * in the order they arrive, and tests clear that log after the first Step when only later changes
 * matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

class ToggleTest : public UiTest {
protected:
    void SetUp() override { canvas_ = &MakeCanvas(); }

    // The starting state is set before the toggle joins its group, so one made with on = true
    // joins as already on. The listener is added last, which keeps the toggle's own set-up out of
    // changes_; toggles made earlier are already listening and do report being switched off.
    Toggle& MakeToggle(const std::string& name, Vec2 at, ToggleGroup* group = nullptr, bool on = false) {
        Image& back = MakeImage(name, *canvas_, at, {100, 100});
        Image& mark = MakeImage(name + "Mark", back.gameObject(), {0, 0}, {60, 60});
        Toggle& t = back.gameObject().AddComponent<Toggle>();
        t.graphic = Ref<Graphic>(mark);
        t.SetIsOnWithoutNotify(on);
        if (group) t.SetGroup(group);
        // The lambda holds its own copy of name, because it runs after this function's parameter
        // is gone.
        t.onValueChanged.AddListener([this, name](bool v) { changes_.push_back(name + (v ? ":on" : ":off")); });
        return t;
    }
    ToggleGroup& MakeGroup(bool allowSwitchOff) {
        auto& g = MakeRect("Group", *canvas_, {0, 0}, {10, 10}).AddComponent<ToggleGroup>();
        g.allowSwitchOff = allowSwitchOff;
        return g;
    }
    static std::vector<std::string> Names(const std::vector<Toggle*>& toggles) {
        std::vector<std::string> out;
        for (Toggle* t : toggles) out.push_back(t->name());
        return out;
    }

    GameObject* canvas_ = nullptr;
    std::vector<std::string> changes_;
};

using Names_ = std::vector<std::string>;

TEST_F(ToggleTest, TapFlipsAToggleAndItsMarkFollows) {
    Toggle& t = MakeToggle("Sound", {0, 0});
    Step();
    Graphic* mark = t.graphic.get();
    EXPECT_EQ(mark->tintColor().a, 0.f);
    Tap(t.gameObject());
    EXPECT_TRUE(t.isOn());
    // The mark shows and hides through the alpha of its tint, which gets 0.2 s to reach its end
    // value.
    StepSeconds(0.2);
    EXPECT_EQ(mark->tintColor().a, 1.f);
    Tap(t.gameObject());
    EXPECT_FALSE(t.isOn());
    // The outer parentheses stop the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(changes_, (Names_{"Sound:on", "Sound:off"}));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    ToggleGroup& group = MakeGroup(false);
    Toggle& a = MakeToggle("A", {-200, 0}, &group);
    Toggle& b = MakeToggle("B", {0, 0}, &group);
    Toggle& c = MakeToggle("C", {200, 0}, &group);
    Step();
    // Nothing was on: the group turned the first one on.
    EXPECT_EQ(Names(group.ActiveToggles()), Names_{"A"});
    changes_.clear();

    Tap(b.gameObject());
    EXPECT_EQ(Names(group.ActiveToggles()), Names_{"B"});
    // The toggle that gives way reports before the one that takes over.
    EXPECT_EQ(changes_, (Names_{"A:off", "B:on"}));
    Tap(b.gameObject());  // the only one on stays on
    EXPECT_TRUE(b.isOn());
    Tap(c.gameObject());
    EXPECT_EQ(group.GetFirstActiveToggle(), &c);
    EXPECT_FALSE(a.isOn());
}

TEST_F(ToggleTest, GroupThatAllowsSwitchOffCanBeEmpty) {
    ToggleGroup& group = MakeGroup(true);
    Toggle& a = MakeToggle("A", {-200, 0}, &group);
    MakeToggle("B", {0, 0}, &group);
    Step();
    EXPECT_FALSE(group.AnyTogglesOn());
    Tap(a.gameObject());
    // The second tap switches off the only toggle that is on, which this group permits.
    Tap(a.gameObject());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes_, (Names_{"A:on", "A:off"}));
}

TEST_F(ToggleTest, AToggleJoiningOnTurnsTheOthersOff) {
    ToggleGroup& group = MakeGroup(false);
    MakeToggle("A", {-200, 0}, &group, true);
    MakeToggle("B", {0, 0}, &group, true);
    Step();
    EXPECT_EQ(Names(group.ActiveToggles()), Names_{"B"});
    // B was on before its listener was added, so the log shows just A giving way to the newcomer.
    EXPECT_EQ(changes_, Names_{"A:off"});
}

TEST_F(ToggleTest, SetAllTogglesOffWorksEvenWhenSwitchOffIsNotAllowed) {
    ToggleGroup& group = MakeGroup(false);
    MakeToggle("A", {-200, 0}, &group, true);
    MakeToggle("B", {0, 0}, &group);
    Step();
    changes_.clear();
    // Passing false keeps the callbacks quiet. The call goes past the rule that one toggle must
    // stay on, and leaves allowSwitchOff itself unchanged.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_TRUE(changes_.empty());
    EXPECT_FALSE(group.allowSwitchOff);
}

TEST_F(ToggleTest, SettingWithoutNotifyStillSwitchesTheGroup) {
    ToggleGroup& group = MakeGroup(false);
    Toggle& a = MakeToggle("A", {-200, 0}, &group, true);
    Toggle& b = MakeToggle("B", {0, 0}, &group);
    Step();
    changes_.clear();
    // The silence covers the whole switch: A goes off without a callback too.
    b.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(changes_.empty());
    a.SetIsOn(true);
    EXPECT_EQ(changes_, (Names_{"B:off", "A:on"}));
}

TEST_F(ToggleTest, DisabledToggleLeavesItsGroup) {
    ToggleGroup& group = MakeGroup(false);
    Toggle& a = MakeToggle("A", {-200, 0}, &group, true);
    Toggle& b = MakeToggle("B", {0, 0}, &group);
    Step();
    // An inactive toggle keeps its own state but no longer counts in the group, so A stays on
    // without appearing in ActiveToggles().
    a.gameObject().SetActive(false);
    b.SetIsOn(true);
    EXPECT_TRUE(a.isOn()) << "a toggle outside the group is left alone";
    EXPECT_EQ(Names(group.ActiveToggles()), Names_{"B"});
}

TEST_F(ToggleTest, DumpShowsIsOn) {
    ToggleGroup& group = MakeGroup(false);
    Toggle& a = MakeToggle("A", {0, 0}, &group, true);
    Step();
    nlohmann::json out, groupOut;
    a.DumpState(out);
    group.DumpState(groupOut);
    EXPECT_EQ(out["isOn"], true);
    // Both dumps refer to the other side by object name: the toggle names its group, and the group
    // lists the toggles that are on.
    EXPECT_EQ(out["group"], "Group");
    EXPECT_EQ(groupOut["on"], nlohmann::json::array({"A"}));
}

}  // namespace
}  // namespace vexa
