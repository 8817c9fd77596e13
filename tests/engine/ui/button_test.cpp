/*
 * Plays touches on a button and checks its clicks, tint, selection and click event. The fixture
 * puts a 300 x 120 image with a button in the middle of a canvas and counts clicks through a
 * listener of its own; tests then tap, or press, move and release by hand. Changes made directly
 * to components are followed by a step before the next touch, and tint checks wait until the fade
 * is over. The last group works on the listener list itself, including changes made to it while it
 * is being invoked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        canvas_ = &MakeCanvas();
        image_ = &MakeImage("ClickPlay", *canvas_, {0, 0}, {300, 120});
        button_ = &image_->gameObject().AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
        Step();
    }
    // Compares red and alpha within a small tolerance, since the tint is reached through a fade.
    void ExpectTintNear(const Color& expected) {
        Color t = image_->tintColor();
        EXPECT_NEAR(t.r, expected.r, 1e-3f);
        EXPECT_NEAR(t.a, expected.a, 1e-3f);
    }
    GameObject* canvas_ = nullptr;
    Image* image_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

// The button reaches 60 units above the canvas centre, so a tap at y 300 misses it and the count
// stays at 1.
TEST_F(ButtonTest, TapRunsTheClickListeners) {
    Tap(button_->gameObject());
    EXPECT_EQ(clicks_, 1);
    Tap(ScreenPoint({0, 300}));  // beside it
    EXPECT_EQ(clicks_, 1);
}

// The label is a child covering the whole button, so it is what the touch hits. It has no click
// handler, and the click goes up to the button on its parent.
TEST_F(ButtonTest, TapOnItsLabelStillClicksIt) {
    Text& label = MakeRect("Label", button_->gameObject(), {0, 0}, {300, 120}).AddComponent<Text>();
    label.text = "Jugar";
    Tap(label.gameObject());
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, ReleasingOffTheButtonIsNoClick) {
    Vec2 at = CenterOf(button_->gameObject());
    Press(at);
    // Moves 200 up, past the button's half height of 60, so the release happens off the object
    // that was pressed.
    MoveTo(at + Vec2(0, 200));
    Release();
    EXPECT_EQ(clicks_, 0);
}

// The function gets both objects because some cases change the button and others put something on
// the canvas around or above it.
struct BlockCase {
    const char* name;
    std::function<void(Button&, GameObject& canvas)> block;
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// The group case sets its flag on the canvas, so the button has to inherit it from a parent. The
// cover is 400 x 400 and a later sibling, so it lies over the whole button.
const BlockCase kBlockCases[] = {
    {"NotInteractable", [](Button& b, GameObject&) { b.interactable = false; }},
    {"GroupNotInteractable", [](Button&, GameObject& c) { c.AddComponent<CanvasGroup>().interactable = false; }},
    {"ComponentDisabled", [](Button& b, GameObject&) { b.SetEnabled(false); }},
    {"ObjectInactive", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }},
    {"CoveredByAnotherElement", [](Button&, GameObject& c) { UiTest::MakeImage("Cover", c, {0, 0}, {400, 400}); }},
};

class ButtonBlocked : public ButtonTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ButtonBlocked, DoesNotClick) {
    // Taken before the block is applied, so the tap goes to the button's original place even when
    // the object is inactive by then.
    Vec2 at = CenterOf(button_->gameObject());
    GetParam().block(*button_, *canvas_);
    Step();
    Tap(at);
    EXPECT_EQ(clicks_, 0);
}

// The case name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Button, ButtonBlocked, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ColourTintShowsPressSelectionAndDisabling) {
    const ColorBlock colors = button_->colors;
    ExpectTintNear(colors.normalColor);
    Press(CenterOf(button_->gameObject()));
    StepSeconds(0.2);  // past the fade
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Pressed);
    ExpectTintNear(colors.pressedColor);
    Release();
    StepSeconds(0.2);
    // A released button does not go back to Normal: the press also selected it, and it stays so
    // until something else is tapped.
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Selected);
    ExpectTintNear(colors.selectedColor);
    button_->interactable = false;
    StepSeconds(0.2);
    ExpectTintNear(colors.disabledColor);
    // The colour itself is left alone: the tint multiplies it when drawn.
    EXPECT_EQ(image_->color, Color::White());
}

TEST_F(ButtonTest, TappingSelectsAndTappingElsewhereDeselects) {
    Tap(button_->gameObject());
    EXPECT_EQ(events().currentSelectedGameObject(), &button_->gameObject());
    Tap(ScreenPoint({0, 500}));
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Normal);
}

// The press starts on a button inside the scroll view, but the movement becomes a scroll and the
// button must not count it. The view covers y -600 to -200, clear of the fixture's button, which
// ends at -60.
TEST_F(ButtonTest, DragInsideAScrollViewScrollsInsteadOfClicking) {
    GameObject& view = MakeImage("View", *canvas_, {0, -400}, {600, 400}).gameObject();
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeRect("Content", view, {0, 0}, {600, 1200});
    scroll.content = Ref<RectTransform>(Rt(content));
    scroll.horizontal = false;
    // No limits pull the content back, so its position after the drag reflects the distance
    // dragged.
    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    Image& item = MakeImage("ClickItem", content, {0, 0}, {200, 100});
    int itemClicks = 0;
    item.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++itemClicks; });
    Step();

    Vec2 at = CenterOf(item.gameObject());
    Drag(at, at + Vec2(0, 150), 6);
    EXPECT_EQ(itemClicks, 0);
    // Asks for more than 100 of the 150 dragged, as the stretch before the drag is recognised may
    // not scroll.
    EXPECT_GT(Rt(content).anchoredPosition().y, 100.f);
    // Ends any movement left over from the drag, so the item stays in place while it is tapped.
    scroll.StopMovement();
    Tap(item.gameObject());
    EXPECT_EQ(itemClicks, 1);
}

TEST_F(ButtonTest, WorksInASceneBuiltFromTheCatalogue) {
    int sceneClicks = 0;
    engine().catalogue().AddBuildScene("Menu", [&](Scene&) {
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject& play = GameObject::CreateWith<RectTransform>("ClickStart", &canvas.transform());
        RectTransform& rt = Rt(play);
        // Both anchors sit at the bottom centre, so the y of 200 counts up from the lower screen
        // edge and the centre comes out at (540, 200).
        rt.SetAnchors({0.5f, 0}, {0.5f, 0});
        rt.SetSizeDelta({300, 100});
        rt.SetAnchoredPosition({0, 200});
        play.AddComponent<Button>().onClick.AddListener([&] { ++sceneClicks; });
        play.AddComponent<Image>();  // after the button: it still finds its graphic
    });
    engine().LoadSceneNow("Menu");
    Step();
    GameObject* play = GameObject::Find("Canvas/ClickStart");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(CenterOf(*play), Vec2(540, 200));
    Press(CenterOf(*play));
    // The tint is compared exactly below, so the press is held until the fade has ended. A match
    // also proves that the button found the image added after it.
    StepSeconds(0.2);
    EXPECT_EQ(play->GetComponent<Image>()->tintColor(), play->GetComponent<Button>()->colors.pressedColor);
    Release();
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(ButtonTest, DumpShowsState) {
    nlohmann::json out;
    button_->DumpState(out);
    EXPECT_EQ(out["interactable"], true);
    EXPECT_EQ(out["state"], "Normal");
}

// ---------------------------------------------------------------------------------------------

class ButtonOnClickEvent : public ButtonTest {};

TEST_F(ButtonOnClickEvent, ListenersRemovingThemselvesOrAddingOthersAreSafe) {
    std::vector<std::string> calls;
    Event<>::Token self = 0;
    // The token is captured by reference because it is assigned after the lambda has been made; a
    // copy would still hold 0.
    self = button_->onClick.AddListener([&] {
        calls.push_back("once");
        button_->onClick.RemoveListener(self);
        button_->onClick.AddListener([&] { calls.push_back("added"); });
    });
    button_->onClick.AddListener([&] { calls.push_back("after"); });
    Tap(button_->gameObject());
    // A listener added during a call waits for the next one. The first tap therefore logs once and
    // after; by the second, once is gone and added runs last.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "after"}));
    Tap(button_->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "after", "after", "added"}));
    // The token was used up inside the listener, so removing it again reports false.
    EXPECT_FALSE(button_->onClick.RemoveListener(self));
}

TEST_F(ButtonOnClickEvent, ListenerDestroyingTheButtonStopsTheRest) {
    int later = 0;
    button_->onClick.RemoveAllListeners();
    button_->onClick.AddListener([&] { DestroyImmediate(&button_->gameObject()); });
    button_->onClick.AddListener([&] { ++later; });
    // Kept as a point because the first tap destroys the object, leaving nothing to ask for a
    // centre at the second.
    Vec2 at = CenterOf(button_->gameObject());
    Tap(at);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(GameObject::Find("ClickPlay"), nullptr);
    Tap(at);  // nothing left there
}

TEST_F(ButtonOnClickEvent, RemovedListenersAreNotCalled) {
    int a = 0, b = 0;
    auto ta = button_->onClick.AddListener([&] { ++a; });
    button_->onClick.AddListener([&] { ++b; });
    EXPECT_TRUE(button_->onClick.RemoveListener(ta));
    // Invoked directly, so this covers the listener list without any touch handling.
    button_->onClick.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    button_->onClick.RemoveAllListeners();
    button_->onClick.Invoke();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(button_->onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace vexa
