/*
 * Checks where RectTransform puts rectangles on screen and which numbers it reports back. The
 * expected edges are worked out by hand for a portrait screen of 1080 x 1920, whose centre (540,
 * 960) is where a centred panel lands. Tables cover anchor layouts, changes of parent and canvas
 * scaling; single tests cover the setters that derive one value from others. No test here calls
 * Step(), so a change to a parent, the scaler or the screen has to show in the next read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

// The rectangle's bounds on screen.
Rect ScreenBounds(const RectTransform& rt) {
    // Corners 0 and 2 are opposite ones, the lowest and the highest. Two corners describe the
    // bounds only because none of the rectangles measured here is rotated.
    auto c = rt.GetWorldCorners();
    return Rect::MinMax(Vec2(c[0]), Vec2(c[2]));
}

// Compares the four edges one by one, so a failure shows which side is off, and leaves room for
// float rounding on the way to screen coordinates.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.xMin(), expected.xMin(), tolerance);
    EXPECT_NEAR(actual.yMin(), expected.yMin(), tolerance);
    EXPECT_NEAR(actual.xMax(), expected.xMax(), tolerance);
    EXPECT_NEAR(actual.yMax(), expected.yMax(), tolerance);
}

// The size is the parent's size times the anchor span, plus sizeDelta. The pivot sits at its own
// fraction of the anchor span, moved by anchoredPosition. PartStretchOffPivot: the anchors span x
// 440..640, the width is 200 + 10 = 210, and pivot 0 puts all the growth on the right, giving
// 440..650. FillWithMargins has a centred pivot, so its -20 takes 10 from each side.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedOnScreen;  // as min/max packed in a Rect
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The parent is a 400 x 200 panel in the middle of the screen: x 340..740, y 860..1060.
const LayoutCase kLayoutCases[] = {
    {"CentreAnchors", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, Rect::MinMax({500, 955}, {600, 1005})},
    {"FillParent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, Rect::MinMax({340, 860}, {740, 1060})},
    {"FillWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, Rect::MinMax({350, 880}, {730, 1040})},
    {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {50, 30}, {5, 10}, Rect::MinMax({345, 870}, {395, 900})},
    {"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {60, 40}, {-10, -10}, Rect::MinMax({670, 1010}, {730, 1050})},
    {"StripAlongTop", {0, 1}, {1, 1}, {.5f, 1}, {0, 30}, {0, 0}, Rect::MinMax({340, 1030}, {740, 1060})},
    {"PartStretchOffPivot", {.25f, 0}, {.75f, 1}, {0, .5f}, {10, 0}, {0, 0}, Rect::MinMax({440, 860}, {650, 1060})},
};

class RectTransformLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayout, PlacesTheRectangleFromAnchorsAndOffsets) {
    const LayoutCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    GameObject& child = GameObject::CreateWith<RectTransform>("Child", &panel.transform());
    RectTransform& rt = Rt(child);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);

    ExpectRectNear(ScreenBounds(rt), c.expectedOnScreen);
    EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
    // The local rectangle has the pivot at the origin.
    Rect local = rt.rect();
    EXPECT_NEAR(local.xMin(), -c.pivot.x * local.width, 1e-3f);
    EXPECT_NEAR(local.yMin(), -c.pivot.y * local.height, 1e-3f);
    // Local and screen widths can be compared directly only because the canvas scale is 1 here.
    EXPECT_NEAR(local.width, c.expectedOnScreen.width, 1e-3f);
    // Offsets are the corners measured from their anchors, whatever the pivot.
    Rect parentLocal = Rt(panel).rect();
    Vec2 anchorLo = parentLocal.min() + parentLocal.size() * c.anchorMin;
    // For TopRightCorner the pivot is at (190, 90) in the panel. Less the size of 60 x 40 the low
    // corner is (130, 50), and measured from the anchor at (200, 100) offsetMin is (-70, -50).
    Vec2 cornerLo = Vec2(rt.localPosition()) + local.min();
    EXPECT_NEAR(rt.offsetMin().x, cornerLo.x - anchorLo.x, 1e-3f);
    EXPECT_NEAR(rt.offsetMin().y, cornerLo.y - anchorLo.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(RectTransform, RectTransformLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, OffsetsInsetAStretchedRectangle) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    GameObject& child = GameObject::CreateWith<RectTransform>("Child", &panel.transform());
    RectTransform& rt = Rt(child);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.2f, 0.7f});
    // Each setter moves one corner and must leave the other alone; offsetMin is read again after
    // SetOffsetMax to prove it. The uneven pivot must not matter either: the edges are 340 + 10
    // and 740 - 30, and sizeDelta.x is -30 - 10 = -40.
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectRectNear(ScreenBounds(rt), Rect::MinMax({350, 880}, {710, 1020}));
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-3f);
    EXPECT_NEAR(rt.sizeDelta().x, -40, 1e-3f);
}

TEST_F(RectTransformTest, ParentResizeKeepsChildrenAtTheirAnchors) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    RectTransform& corner = Rt(GameObject::CreateWith<RectTransform>("Corner", &panel.transform()));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({20, 20});
    corner.SetAnchoredPosition({-10, -10});
    RectTransform& filler = Rt(GameObject::CreateWith<RectTransform>("Filler", &panel.transform()));
    filler.SetAnchors({0, 0}, {1, 1});
    filler.SetSizeDelta({0, 0});
    RectTransform& inFiller = Rt(GameObject::CreateWith<RectTransform>("InFiller", &filler));
    inFiller.SetAnchors({0, 0}, {0, 0});
    inFiller.SetSizeDelta({10, 10});
    inFiller.SetAnchoredPosition({5, 5});

    // The panel grows by 100 on each side and 50 at top and bottom, and the children are not
    // touched. The corner's centre goes to (840 - 10, 1110 - 10) = (830, 1100), which with a size
    // of 20 gives x 820..840.
    Rt(panel).SetSizeDelta({600, 300});  // now x 240..840, y 810..1110

    EXPECT_EQ(corner.anchoredPosition(), Vec2(-10, -10));
    ExpectRectNear(ScreenBounds(corner), Rect::MinMax({820, 1090}, {840, 1110}));
    ExpectRectNear(ScreenBounds(filler), Rect::MinMax({240, 810}, {840, 1110}));
    // A grandchild follows the stretched child's moved corner.
    ExpectRectNear(ScreenBounds(inFiller), Rect::MinMax({240, 810}, {250, 820}));
}

TEST_F(RectTransformTest, AnchorAndPivotChangesKeepAnchoredPosition) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    RectTransform& rt = Rt(MakeRect("Child", panel, {30, 40}, {50, 50}));
    // The kept value is now measured from the panel's low corner: (340 + 30, 860 + 40) = (370,
    // 900) becomes the centre, so the rectangle jumps on screen. With the pivot at (0, 0) below,
    // that same point becomes its low corner.
    rt.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rt.anchoredPosition(), Vec2(30, 40));
    ExpectRectNear(ScreenBounds(rt), Rect::MinMax({345, 875}, {395, 925}));
    rt.SetPivot({0, 0});
    EXPECT_EQ(rt.anchoredPosition(), Vec2(30, 40));
    ExpectRectNear(ScreenBounds(rt), Rect::MinMax({370, 900}, {420, 950}));
}

TEST_F(RectTransformTest, NewChildStartsAtItsAnchorsWhateverTheParentPivot) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    // The panel's anchored position stays (0, 0), so its low corner comes to the screen's centre
    // and its middle lies 200 to the right and 100 up from there.
    Rt(panel).SetPivot({0, 0});
    RectTransform& child = Rt(GameObject::CreateWith<RectTransform>("Child", &panel.transform()));
    EXPECT_EQ(child.anchoredPosition(), Vec2(0, 0));
    // The parent's pivot moved it to x 540..940; the child's centre anchors are its middle.
    EXPECT_NEAR(child.position().x, 740, 1e-3f);
    EXPECT_NEAR(child.position().y, 1060, 1e-3f);
    // Local position is the pivot's place in the parent's space.
    EXPECT_EQ(Vec2(child.localPosition()), Vec2(200, 100));
}

// Moved to another parent without keeping its world placement, an element keeps its anchored
// position: it lands where the same element made under the new parent would be.
struct ReparentCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

const ReparentCase kReparentCases[] = {
    {"CentreAnchors", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {40, 30}, {15, -25}},
    {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {50, 20}, {5, 10}},
    {"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {60, 40}, {-10, -10}},
    {"Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {3, 4}},
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class RectTransformReparent : public UiTest, public ::testing::WithParamInterface<ReparentCase> {
protected:
    // Builds the moved element and the reference from the same case, so any difference between
    // them on screen comes from the change of parent.
    RectTransform& MakeChild(const std::string& name, GameObject& parent) {
        const ReparentCase& c = GetParam();
        RectTransform& rt = Rt(GameObject::CreateWith<RectTransform>(name, &parent.transform()));
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        return rt;
    }
};

TEST_P(RectTransformReparent, KeepsTheAnchoredPositionUnlessTheWorldPlacementStays) {
    GameObject& canvas = MakeCanvas();
    GameObject& from = MakeRect("From", canvas, {-200, 300}, {400, 200});
    GameObject& to = MakeRect("To", canvas, {150, -400}, {300, 500});
    // The two parents differ in size and pivot, so an element that merely kept its local position
    // would land in the wrong place. With this pivot the panel covers x 690..990 and y 60..560.
    Rt(to).SetPivot({0, 1});
    RectTransform& moved = MakeChild("Moved", from);
    RectTransform& grandchild = Rt(GameObject::CreateWith<RectTransform>("Inner", &moved));
    grandchild.SetAnchors({0, 0}, {0, 0});
    grandchild.SetSizeDelta({10, 10});
    grandchild.SetAnchoredPosition({2, 3});
    RectTransform& reference = MakeChild("Reference", to);

    // BottomLeftCorner should land at (690 + 5, 60 + 10) = (695, 70). Stretched also changes size,
    // from 400 - 20 = 380 wide to 300 - 20 = 280, because its sizeDelta is kept and not its width.
    moved.SetParent(&to.transform(), false);
    EXPECT_EQ(moved.parent(), &to.transform());
    EXPECT_NEAR(moved.anchoredPosition().x, GetParam().anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(moved.anchoredPosition().y, GetParam().anchoredPosition.y, 1e-3f);
    ExpectRectNear(ScreenBounds(moved), ScreenBounds(reference));
    // The grandchild's anchors belong to the moved element, so its own numbers must survive the
    // change of parent above it.
    EXPECT_NEAR(grandchild.anchoredPosition().x, 2.f, 1e-3f);
    EXPECT_NEAR(grandchild.anchoredPosition().y, 3.f, 1e-3f);

    // Back again keeping the world placement: the rectangle stays where it is on screen.
    const Vec3 world = moved.position();
    moved.SetParent(&from.transform(), true);
    EXPECT_NEAR(moved.position().x, world.x, 1e-3f);
    EXPECT_NEAR(moved.position().y, world.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(RectTransform, RectTransformReparent, ::testing::ValuesIn(kReparentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ReparentingUnderItsOwnChildChangesNothing) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {30, 40}, {400, 200});
    GameObject& child = MakeRect("Child", panel, {10, 10}, {50, 50});
    // Accepting this would make the panel and its child each other's parent, and a walk up the
    // parents would never end. The call has to leave both the parent and the position as they
    // were.
    Rt(panel).SetParent(&child.transform(), false);
    EXPECT_EQ(Rt(panel).parent(), &canvas.transform());
    EXPECT_EQ(Rt(panel).anchoredPosition(), Vec2(30, 40));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsOnAStretchedAxis) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    RectTransform& rt = Rt(GameObject::CreateWith<RectTransform>("Child", &panel.transform()));
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_EQ(rt.rect().size(), Vec2(100, 50));
    // On a stretched axis sizeDelta is the wanted size less the anchor span: 100 - 400 = -300 and
    // 50 - 200 = -150.
    EXPECT_EQ(rt.sizeDelta(), Vec2(-300, -150));
}

TEST_F(RectTransformTest, InsetFromParentEdge) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    RectTransform& rt = Rt(GameObject::CreateWith<RectTransform>("Child", &panel.transform()));
    // Each call sets one axis and must leave the other as it is. The right side ends at 740 - 10 =
    // 730 and starts 50 before it; the bottom starts at 860 + 20 = 880 and rises by 30.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 50);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 20, 30);
    ExpectRectNear(ScreenBounds(rt), Rect::MinMax({680, 880}, {730, 910}));
}

TEST_F(RectTransformTest, ScreenCentreComesFromTheLocator) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {100, -200}, {300, 100});
    Rt(panel).SetPivot({0, 0});  // the rectangle's centre, not its pivot
    auto center = Screen::CenterOf(panel);
    // An assertion and not an expectation, since the lines below read through the optional, which
    // must not be done when it is empty.
    ASSERT_TRUE(center.has_value());
    EXPECT_NEAR(center->x, 540 + 100 + 150, 1e-3f);
    EXPECT_NEAR(center->y, 960 - 200 + 50, 1e-3f);
    // An object created without a RectTransform gives an empty result, not a zero point.
    EXPECT_FALSE(Screen::CenterOf(GameObject::Create("World")).has_value());
}

struct ScalerCase {
    const char* name;
    ScreenOrientation orientation;
    Vec2 reference;
    float match;
    // Match 0 takes the ratio of the widths and match 1 that of the heights. Halfway the two are
    // multiplied and not averaged: 1920 / 1080 and 1080 / 1920 cancel to 1, where a plain average
    // would give about 1.17.
    float expectedScale;
};
void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }

const ScalerCase kScalerCases[] = {
    {"PortraitReference", ScreenOrientation::Portrait, {1080, 1920}, 0.f, 1.f},
    {"LandscapeReferenceByWidth", ScreenOrientation::Portrait, {1920, 1080}, 0.f, 1080.f / 1920.f},
    {"LandscapeReferenceByHeight", ScreenOrientation::Portrait, {1920, 1080}, 1.f, 1920.f / 1080.f},
    {"TurnedScreenHalfway", ScreenOrientation::LandscapeLeft, {1080, 1920}, 0.5f, 1.f},
    {"TurnedScreenByWidth", ScreenOrientation::LandscapeLeft, {1080, 1920}, 0.f, 1920.f / 1080.f},
};

class RectTransformCanvasScaling : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(RectTransformCanvasScaling, CanvasCoversTheScreenAtTheScalersFactor) {
    const ScalerCase& c = GetParam();
    // The turn comes first, so the canvas is created on the turned screen and the width and height
    // read further down are already swapped.
    Screen::SetOrientation(c.orientation);
    GameObject& canvas = MakeCanvas();
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    scaler->referenceResolution = c.reference;
    scaler->matchWidthOrHeight = c.match;
    RectTransform& full = Rt(GameObject::CreateWith<RectTransform>("Full", &canvas.transform()));
    full.SetAnchors({0, 0}, {1, 1});
    full.SetSizeDelta({0, 0});
    RectTransform& badge = Rt(GameObject::CreateWith<RectTransform>("Badge", &canvas.transform()));
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({100, 100});

    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), c.expectedScale, 1e-4f);
    // The canvas measures the screen in its own units. With scale 1080 / 1920 = 0.5625 it is 1080
    // / 0.5625 = 1920 wide and about 3413 high.
    EXPECT_NEAR(Rt(canvas).rect().width, w / c.expectedScale, 0.01f);
    EXPECT_NEAR(Rt(canvas).rect().height, h / c.expectedScale, 0.01f);
    ExpectRectNear(ScreenBounds(full), Rect::MinMax({0, 0}, {w, h}), 0.05f);
    // 100 canvas units in the top-right corner are 100 * scale screen pixels.
    ExpectRectNear(ScreenBounds(badge), Rect::MinMax({w - 100 * c.expectedScale, h - 100 * c.expectedScale}, {w, h}), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(RectTransform, RectTransformCanvasScaling, ::testing::ValuesIn(kScalerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, TurningTheScreenRefitsTheCanvasAndKeepsCornerElements) {
    GameObject& canvas = MakeCanvas();
    // Halfway matching keeps the scale at 1 both ways up, so the badge has the same pixel size
    // before and after the turn.
    canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    RectTransform& badge = Rt(GameObject::CreateWith<RectTransform>("Badge", &canvas.transform()));
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetSizeDelta({100, 100});
    badge.SetAnchoredPosition({-60, -60});
    // The badge's centre lies 60 in from the corner, at (1020, 1860), and reaches 50 to each side.
    // After the turn the corner is (1920, 1080), so the centre becomes (1860, 1020).
    ExpectRectNear(ScreenBounds(badge), Rect::MinMax({970, 1810}, {1070, 1910}));

    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(badge.anchoredPosition(), Vec2(-60, -60));
    ExpectRectNear(ScreenBounds(badge), Rect::MinMax({1810, 970}, {1910, 1070}));
    EXPECT_EQ(Rt(canvas).rect().size(), Vec2(1920, 1080));
}

TEST_F(RectTransformTest, DumpListsThePlacement) {
    GameObject& canvas = MakeCanvas();
    RectTransform& rt = Rt(MakeRect("Panel", canvas, {10, 20}, {300, 100}));
    nlohmann::json out;
    rt.DumpState(out);
    EXPECT_EQ(out["anchoredPosition"], nlohmann::json::array({10.f, 20.f}));
    EXPECT_EQ(out["sizeDelta"], nlohmann::json::array({300.f, 100.f}));
    EXPECT_EQ(out["pivot"], nlohmann::json::array({.5f, .5f}));
    // The rectangle is written as x, y, width and height, not as two corners. The first two come
    // from the pivot: -0.5 * 300 = -150 and -0.5 * 100 = -50.
    EXPECT_EQ(out["rect"], nlohmann::json::array({-150.f, -50.f, 300.f, 100.f}));
}

}  // namespace
}  // namespace vexa
