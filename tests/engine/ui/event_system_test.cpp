/*
 * Checks which element a screen point hits and which events a pointer then sends. The first half
 * is a table of small canvases, each probed with one raycast whose topmost result is compared by
 * name. The second half puts recorders on a parent and a child image, plays touches and compares
 * the shared log, so the order of events between objects counts too. The later tests add hits from
 * the world, first through a registered raycaster and then through world canvases, which need a
 * camera ray from a provider or from the main camera.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

// Asks for the raycast directly instead of feeding a touch. The list is sorted with the topmost
// hit first; an empty string means that nothing was hit.
std::string TopHit(EventSystem& es, Vec2 screenPoint) {
    PointerEventData probe;
    probe.position = screenPoint;
    std::vector<RaycastResult> hits;
    es.RaycastAll(probe, hits);
    return hits.empty() ? std::string() : hits.front().gameObject->name();
}

// One row of the raycast table. The builder runs after Back is made, so what it adds to the canvas
// is a later sibling and lies above Back unless sorting says otherwise.
struct HitCase {
    const char* name;
    // Builds the elements above a 600 x 600 "Back" image in the middle of the canvas.
    std::function<void(GameObject& canvas)> build;
    Vec2 point;  // canvas space, origin in the middle
    const char* expected;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// With the default size Front reaches 100 units from its centre, well inside Back, so a missed
// Front shows up as a hit on Back and not as an empty result.
GameObject& MakeFront(GameObject& parent, Vec2 size = {200, 200}) { return UiTest::MakeImage("Front", parent, {0, 0}, size).gameObject(); }

// Back covers -300 to 300 on both axes, so x 400 misses everything. In the rotated rows a 100 x
// 100 square is turned by 45 degrees: its corners now reach 70.7 along the axes, so (60, 0) is
// inside, while (45, 45) lies 63.6 from the centre towards an edge that is just 50 away, so it is
// outside. Testing against the unrotated rectangle would get both rows the wrong way round.
const HitCase kHitCases[] = {
    {"LaterSiblingIsOnTop", [](GameObject& c) { MakeFront(c); }, {0, 0}, "Front"},
    {"RaycastTargetOffFallsThrough", [](GameObject& c) { MakeFront(c).GetComponent<Image>()->raycastTarget = false; }, {0, 0}, "Back"},
    {"TransparentColourStillTakesHits", [](GameObject& c) { MakeFront(c).GetComponent<Image>()->color.a = 0; }, {0, 0}, "Front"},
    {"AlphaTestOpaquePart",
     [](GameObject& c) {
         auto* img = MakeFront(c).GetComponent<Image>();
         img->sprite = UiTest::HalfOpaqueSprite();
         // The point at x -50 falls on the sprite's opaque half, where alpha passes the threshold
         // of 0.5.
         img->alphaHitTestMinimumThreshold = 0.5f;
     },
     {-50, 0}, "Front"},
    {"AlphaTestClearPart",
     [](GameObject& c) {
         auto* img = MakeFront(c).GetComponent<Image>();
         img->sprite = UiTest::HalfOpaqueSprite();
         // Same setup, but x 50 falls on the clear half. The alpha there is below the threshold,
         // so Front refuses the hit and Back gets it.
         img->alphaHitTestMinimumThreshold = 0.5f;
     },
     {50, 0}, "Back"},
    {"GroupNotBlockingLetsThrough",
     [](GameObject& c) {
         GameObject& group = UiTest::MakeRect("Group", c, {0, 0}, {300, 300});
         // The group has no graphic itself; its setting works on the Front below it in the
         // hierarchy. Back is outside the group and still takes hits.
         group.AddComponent<CanvasGroup>().blocksRaycasts = false;
         MakeFront(group);
     },
     {0, 0}, "Back"},
    {"GroupIgnoringParentsBlocksAgain",
     [](GameObject& c) {
         GameObject& outer = UiTest::MakeRect("Outer", c, {0, 0}, {300, 300});
         outer.AddComponent<CanvasGroup>().blocksRaycasts = false;
         GameObject& inner = UiTest::MakeRect("Inner", outer, {0, 0}, {300, 300});
         // Ends the search for groups here, so the outer group's setting no longer reaches Front
         // and the inner group's own default applies.
         inner.AddComponent<CanvasGroup>().ignoreParentGroups = true;
         MakeFront(inner);
     },
     {0, 0}, "Front"},
    {"DisabledGroupIsIgnored",
     [](GameObject& c) {
         GameObject& group = UiTest::MakeRect("Group", c, {0, 0}, {300, 300});
         auto& g = group.AddComponent<CanvasGroup>();
         g.blocksRaycasts = false;
         // A disabled group must count as absent, even though its blocksRaycasts is false.
         g.SetEnabled(false);
         MakeFront(group);
     },
     {0, 0}, "Front"},
    {"MaskClipsHitsOutside",
     [](GameObject& c) {
         GameObject& masked = UiTest::MakeRect("Masked", c, {0, 0}, {100, 100});
         // The mask reaches 50 from the centre and Front reaches 200. The point at x 120 is
         // therefore within Front but clipped away, and the hit falls to Back.
         masked.AddComponent<RectMask2D>();
         MakeFront(masked, {400, 400});
     },
     {120, 0}, "Back"},
    {"MaskLetsHitsInside",
     [](GameObject& c) {
         GameObject& masked = UiTest::MakeRect("Masked", c, {0, 0}, {100, 100});
         masked.AddComponent<Mask>();
         // The mask's own image is kept out of the hits. At x 40 the point is within the mask's
         // reach of 50, so Front takes it.
         masked.AddComponent<Image>().raycastTarget = false;
         MakeFront(masked, {400, 400});
     },
     {40, 0}, "Front"},
    {"HigherSortingCanvasWins",
     [](GameObject& c) {
         // This is a second root canvas, not a child of the given one, so scene order and sorting
         // order can disagree and sorting order has to win.
         GameObject& top = GameObject::CreateWith<RectTransform>("TopCanvas");
         top.AddComponent<Canvas>().sortingOrder = 5;
         top.transform().SetAsFirstSibling();  // earlier in the scene, still on top
         MakeFront(top);
     },
     {0, 0}, "Front"},
    {"OverrideSortingNestedCanvasBelow",
     [](GameObject& c) {
         GameObject& nested = UiTest::MakeRect("Nested", c, {0, 0}, {600, 600});
         auto& cv = nested.AddComponent<Canvas>();
         // The nested canvas now sorts by its own order instead of its place in the parent, and -1
         // puts its Front beneath the parent's elements. Of those, Later comes after Back and is
         // on top.
         cv.overrideSorting = true;
         cv.sortingOrder = -1;
         MakeFront(nested);
         UiTest::MakeImage("Later", c, {0, 0}, {600, 600}).raycastTarget = true;
     },
     {0, 0}, "Later"},
    {"InactiveElementIgnored", [](GameObject& c) { MakeFront(c).SetActive(false); }, {0, 0}, "Back"},
    {"DisabledGraphicIgnored", [](GameObject& c) { MakeFront(c).GetComponent<Image>()->SetEnabled(false); }, {0, 0}, "Back"},
    {"RotatedElementInside", [](GameObject& c) { MakeFront(c, {100, 100}).transform().SetLocalEulerAngles({0, 0, 45}); }, {60, 0}, "Front"},
    {"RotatedElementCornerMissed", [](GameObject& c) { MakeFront(c, {100, 100}).transform().SetLocalEulerAngles({0, 0, 45}); }, {45, 45}, "Back"},
    {"ScaledToNothing", [](GameObject& c) { MakeFront(c).transform().SetLocalScale({0, 0, 1}); }, {0, 0}, "Back"},
    {"OutsideEverything", [](GameObject&) {}, {400, 0}, ""},
};

class EventSystemRaycast : public UiTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EventSystemRaycast, FindsTheTopmostElementThatTakesHits) {
    GameObject& canvas = MakeCanvas();
    MakeImage("Back", canvas, {0, 0}, {600, 600});
    GetParam().build(canvas);
    EXPECT_EQ(TopHit(events(), ScreenPoint(GetParam().point)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EventSystem, EventSystemRaycast, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

std::vector<std::string> g_log;

// Logs presses, hover and clicks as "Name:Event".
class PressRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        Log("Click");
        // The log holds names and events but no counts, so the count of the latest click is kept
        // here.
        lastClickCount = e.clickCount;
    }
    int lastClickCount = 0;

protected:
    // Recorders on different objects append to one list, which is what lets a test check the order
    // between parent and child.
    void Log(const char* what) { g_log.push_back(name() + ":" + what); }
};

// Also takes drags.
class PointerRecorder : public PressRecorder,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Log("InitDrag"); }
    void OnBeginDrag(PointerEventData& e) override {
        Log("BeginDrag");
        // Kept so that a test can tell the point where the drag was recognised from the point
        // where the press began.
        beginDragAt = e.position;
    }
    void OnDrag(PointerEventData&) override { Log("Drag"); }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }
    void OnDrop(PointerEventData&) override { Log("Drop"); }
    Vec2 beginDragAt{0, 0};
};

// Repeated drags shown once.
std::vector<std::string> Collapsed(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    // Drops an entry only if it equals the one before it and is a drag. The colon in the search
    // text matters: BeginDrag, InitDrag and EndDrag do not contain ":Drag", so a wrongly repeated
    // one stays visible.
    for (const auto& e : log)
        if (out.empty() || out.back() != e || e.find(":Drag") == std::string::npos) out.push_back(e);
    return out;
}

class EventSystemPointer : public UiTest {
protected:
    void SetUp() override {
        // The log is global and outlives a single test, so it starts empty here.
        g_log.clear();
        canvas_ = &MakeCanvas();
        parent_ = &MakeImage("Parent", *canvas_, {0, 0}, {400, 400}).gameObject();
        parent_->AddComponent<PointerRecorder>();
        // The child lies inside the parent in both position and hierarchy, so a touch at its
        // centre is over both and shows which of them gets an event.
        child_ = &MakeImage("Child", *parent_, {0, 0}, {100, 100}).gameObject();
        child_->AddComponent<PointerRecorder>();
        Step();
    }
    GameObject* canvas_ = nullptr;
    GameObject* parent_ = nullptr;
    GameObject* child_ = nullptr;
    using Log = std::vector<std::string>;
};

// Enter and Exit go to the child and then to its parent, because the pointer is inside both. Down,
// Up and Click go to the child alone, the nearest object with a handler. Exit follows the click
// since a lifted finger is no longer over anything.
TEST_F(EventSystemPointer, TapSendsEnterDownUpClickExit) {
    Tap(*child_);
    EXPECT_EQ(g_log, (Log{"Child:Enter", "Parent:Enter", "Child:Down", "Child:InitDrag", "Child:Up", "Child:Click", "Child:Exit",
                          "Parent:Exit"}));
}

TEST_F(EventSystemPointer, DragBeginsAfterTheThresholdAndCancelsTheClick) {
    Vec2 from = CenterOf(*child_);
    Press(from);
    MoveTo(from + Vec2(4, 0));  // under the threshold: still a press
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Child:BeginDrag"), 0);
    // This move crosses the threshold, so the drag begins here and not at the press point.
    MoveTo(from + Vec2(30, 0));
    MoveTo(from + Vec2(40, 0));
    Release();
    // The release at 40 is still over Child, which reaches 50, so it is the drag alone that
    // prevents the click. For the same reason Child receives its own drop, between Up and EndDrag.
    EXPECT_EQ(Collapsed(g_log), (Log{"Child:Enter", "Parent:Enter", "Child:Down", "Child:InitDrag", "Child:BeginDrag", "Child:Drag",
                                     "Child:Up", "Child:Drop", "Child:EndDrag", "Child:Exit", "Parent:Exit"}));
    EXPECT_EQ(child_->GetComponent<PointerRecorder>()->beginDragAt, from + Vec2(30, 0));
}

TEST_F(EventSystemPointer, WithoutDragHandlersAClickNeedsTheReleaseOverThePressedObject) {
    // Stands apart from Parent and carries a recorder without drag handlers, so moving away does
    // not turn the press into a drag.
    GameObject& solo = MakeImage("Solo", *canvas_, {0, 600}, {100, 100}).gameObject();
    solo.AddComponent<PressRecorder>();
    Vec2 at = CenterOf(solo);
    Vec2 away = ScreenPoint({450, 600});
    Press(at);
    MoveTo(away);
    Release();
    // Up still goes to the pressed object although the finger has left it, but there is no click.
    EXPECT_EQ(g_log, (Log{"Solo:Enter", "Solo:Down", "Solo:Exit", "Solo:Up"}));
    g_log.clear();
    Press(at);
    MoveTo(away);
    MoveTo(at);
    Release();
    // Leaving is not final: coming back before the release makes it a click again.
    EXPECT_EQ(g_log, (Log{"Solo:Enter", "Solo:Down", "Solo:Exit", "Solo:Enter", "Solo:Up", "Solo:Click", "Solo:Exit"}));
}

TEST_F(EventSystemPointer, EventsGoToTheNearestHandlerUpTheParents) {
    // The child's image still takes the hit, but its disabled recorder is passed over and the
    // events go to the recorder on the parent.
    child_->GetComponent<PointerRecorder>()->SetEnabled(false);
    g_log.clear();
    Tap(*child_);
    EXPECT_EQ(g_log, (Log{"Parent:Enter", "Parent:Down", "Parent:InitDrag", "Parent:Up", "Parent:Click", "Parent:Exit"}));
}

TEST_F(EventSystemPointer, EachFingerIsItsOwnPointer) {
    // Covers 125 to 175 on both axes, inside Parent but clear of Child, which ends at 50.
    GameObject& other = MakeImage("Other", *parent_, {150, 150}, {50, 50}).gameObject();
    other.AddComponent<PointerRecorder>();
    g_log.clear();
    engine().input().FeedTouchDown(0, CenterOf(*child_));
    engine().input().FeedTouchDown(1, CenterOf(other));
    Step();
    EXPECT_TRUE(events().IsPointerOverGameObject(1));
    // The fingers are lifted in the opposite order to the presses, so each press has to be matched
    // to its release by finger id and not by order.
    engine().input().FeedTouchUp(1);
    engine().input().FeedTouchUp(0);
    Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Child:Click"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Other:Click"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Parent:Click"), 0);
}

TEST_F(EventSystemPointer, QuickSecondTapCountsTwoClicks) {
    Tap(*child_);
    Tap(*child_);
    EXPECT_EQ(child_->GetComponent<PointerRecorder>()->lastClickCount, 2);
    // The pause is long enough to end the series, so the next tap counts from 1 again.
    StepSeconds(1.0);
    Tap(*child_);
    EXPECT_EQ(child_->GetComponent<PointerRecorder>()->lastClickCount, 1);
}

TEST_F(EventSystemPointer, PointerOverAnswersForEachFinger) {
    Vec2 empty = ScreenPoint({450, 0});
    Press(CenterOf(*child_));
    EXPECT_TRUE(events().IsPointerOverGameObject(0));
    EXPECT_TRUE(events().IsPointerOverGameObject());
    // Finger 3 never touched the screen, so it is over nothing.
    EXPECT_FALSE(events().IsPointerOverGameObject(3));
    Release();
    EXPECT_TRUE(events().IsPointerOverGameObject(0)) << "a finger lifted this frame answers for where it was";
    Step();
    EXPECT_FALSE(events().IsPointerOverGameObject(0));
    // At x 450 the finger is past Parent's edge at 200, so it is down but over no element.
    Press(empty, 2);
    EXPECT_FALSE(events().IsPointerOverGameObject(2));
    Release(2);
}

// The press is still held when its object is destroyed. The finger is then over Parent, which must
// not get a click because the press did not start there; it still gets its Exit at the end.
TEST_F(EventSystemPointer, DestroyingTheTargetMidPressIsSafe) {
    Vec2 at = CenterOf(*child_);
    Press(at);
    DestroyImmediate(child_);
    MoveTo(at + Vec2(20, 0));
    Release();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Parent:Click"), 0);
    EXPECT_EQ(g_log.back(), "Parent:Exit");
}

// A world object behind the screen elements, found by a registered raycaster.
class WorldTarget : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { ++downs; }
    int downs = 0;
};

TEST_F(EventSystemPointer, WorldHitsComeAfterScreenElementsByDistance) {
    GameObject& far = GameObject::Create("Far");
    GameObject& near = GameObject::Create("Near");
    auto& target = near.AddComponent<WorldTarget>();
    // Ignores the pointer, so both objects are offered at any point. The farther one is pushed
    // first, so the expected order can only come from sorting by distance.
    events().AddRaycaster([&](const PointerEventData&, std::vector<RaycastResult>& out) {
        RaycastResult a;
        a.gameObject = Ref<GameObject>(far);
        a.distance = 9;
        out.push_back(a);
        RaycastResult b;
        b.gameObject = Ref<GameObject>(near);
        b.distance = 2;
        out.push_back(b);
    });
    PointerEventData probe;
    probe.position = CenterOf(*child_);
    std::vector<RaycastResult> hits;
    events().RaycastAll(probe, hits);
    // Child, Parent and the two world objects; the canvas has no graphic and adds no hit.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].gameObject.get(), child_);
    EXPECT_EQ(hits[1].gameObject.get(), parent_);
    EXPECT_EQ(hits[2].gameObject.get(), &near);
    EXPECT_EQ(hits[3].gameObject.get(), &far);

    Tap(ScreenPoint({450, 0}));  // off the screen elements
    EXPECT_EQ(target.downs, 1);
    // Child now lies in front of the world objects and takes the press, so the count stays at 1.
    Tap(*child_);
    EXPECT_EQ(target.downs, 1);
}

// World canvases take hits through the renderer's camera rays: here a camera looking down +z whose
// screen pixel (x, y) is world (x / 100, y / 100).
class EventSystemWorldCanvas : public EventSystemPointer {
protected:
    void SetUp() override {
        EventSystemPointer::SetUp();
        // The ray starts at z -10 and runs along +z, so pixel (540, 960) gives a ray through world
        // (5.4, 9.6).
        RectTransformUtility::SetCameraRayProvider([](const Component*, Vec2 p) {
            return std::optional<UiRay>(UiRay{Vec3(p / 100.f, -10.f), Vec3(0, 0, 1)});
        });
    }
    // The provider is set through a static call and is not tied to this fixture, so it must be
    // cleared or it would still answer in later tests, including the one that relies on there
    // being none.
    void TearDown() override { RectTransformUtility::SetCameraRayProvider(nullptr); }
};

TEST_F(EventSystemWorldCanvas, WorldCanvasElementsTakeHitsBelowScreenElements) {
    GameObject& world = GameObject::CreateWith<RectTransform>("Board");
    world.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    Rt(world).SetSizeDelta({1000, 1000});
    world.transform().SetPosition({5.4f, 9.6f, 3});  // centred on screen pixel (540, 960)
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // At scale 0.01 the offset of 400 is 4 world units, so the sign's centre is at world y 9.6 + 4
    // = 13.6, pixel 1360. It covers pixels 1310 to 1410, above Parent's top edge at 1160.
    GameObject& sign = MakeImage("Sign", world, {0, 400}, {200, 100}).gameObject();
    sign.AddComponent<PressRecorder>();
    g_log.clear();

    EXPECT_EQ(TopHit(events(), {540, 1360}), "Sign");
    EXPECT_EQ(TopHit(events(), {540, 960}), "Child") << "screen elements stay on top";
    EXPECT_EQ(TopHit(events(), {540, 1500}), "") << "the board has no graphic of its own";
    Tap({540, 1360});
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Sign:Click"), 1);
}

TEST_F(EventSystemPointer, WorldCanvasesUseTheMainCameraWithoutAProvider) {
    GameObject& camObject = GameObject::Create("Main Camera");
    // The tag makes this the main camera, which supplies the rays when no provider is set.
    camObject.SetTag(Camera::kMainCameraTag);
    camObject.transform().SetPosition({0, 0, -10});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.orthographic = true;
    // The size is half the view height: 19.2 units over 1920 pixels. The camera is centred on x 0,
    // y 0, so the sign at world y 7 appears at 960 + 700 = 1660 and covers 1610 to 1710; 1560 is
    // below it.
    cam.orthographicSize = 9.6f;  // one world unit is 100 screen pixels
    GameObject& world = GameObject::CreateWith<RectTransform>("Board");
    world.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& sign = MakeImage("Sign", world, {0, 700}, {200, 100}).gameObject();  // world (0, 7)

    EXPECT_EQ(TopHit(events(), {540, 1660}), "Sign");
    EXPECT_EQ(TopHit(events(), {540, 1560}), "");
    // The opposite direction, from the world to the screen, has to agree with the rays used above.
    Vec2 onScreen = CenterOf(sign);
    EXPECT_NEAR(onScreen.x, 540.f, 0.01f);
    EXPECT_NEAR(onScreen.y, 1660.f, 0.01f);
}

TEST_F(EventSystemPointer, InstallIsOncePerEngine) {
    // Installing again must return the existing system, not a second one beside it.
    EXPECT_EQ(&EventSystem::Install(engine()), &events());
    EXPECT_EQ(EventSystem::Find(), &events());
}

}  // namespace
}  // namespace vexa
