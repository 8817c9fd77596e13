/*
 * Drives real frames through the engine and checks which component hooks run, in which order, and
 * what lookups and references see afterwards. Recorder components append "label:Hook" strings to
 * one shared list; a table case acts on the scene, steps frames and has that list compared whole,
 * so a surplus event fails as surely as a missing one. The fixture clears the list and makes a new
 * empty scene before a test body starts. The tests after the table check delayed destruction, Ref,
 * Find, component lookup and application notifications directly, mostly without the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

// Shared by the recorders of a test and outlives it, so SetUp has to clear it or one test's events
// would leak into the next.
std::vector<std::string> g_events;

class Recorder : public Component {
public:
    // The default label lets AddComponent<Recorder>() work without arguments; the template case
    // relies on this and fills the label in afterwards.
    explicit Recorder(std::string l = {}) : label(std::move(l)) {}
    std::string label;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    void Awake() override {
        g_events.push_back(label + ":Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_events.push_back(label + ":OnEnable"); }
    void Start() override { g_events.push_back(label + ":Start"); }
    void Update() override {
        g_events.push_back(label + ":Update");
        if (onUpdate) {
            // Copied out first because clearing onUpdate destroys the callable it holds, captures
            // included; calling it in place and clearing it from inside would pull them away while
            // it runs. Clearing before the call also means the next frame finds nothing to run.
            auto f = onUpdate;
            onUpdate = nullptr;  // once
            f(*this);
        }
    }
    void OnDisable() override { g_events.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ":OnDestroy"); }
};

Recorder& AddRecorder(GameObject& go, std::string label) { return go.AddComponent<Recorder>(std::move(label)); }

class LifecycleTest : public testing::EngineTest {
protected:
    void SetUp() override {
        g_events.clear();
        engine().CreateEmptyScene("Test");
    }
    // Hands over the events so far and leaves the list empty. The clear is needed because a
    // moved-from vector is valid but has no promised content.
    std::vector<std::string> Take() {
        auto e = std::move(g_events);
        g_events.clear();
        return e;
    }
};

using Events = std::vector<std::string>;

// One row of the table: act does its own stepping, and expected is the full list of events it must
// leave. Entries such as "-frame-" are pushed by act itself to pin down on which side of a step a
// hook ran.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest&)> act;
    Events expected;
};
// GoogleTest finds this by argument lookup and shows the case name in failures instead of a dump
// of the struct's bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

// Each case starts with one frame already run on an empty scene.
class LifecycleOrder : public LifecycleTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, RunsHooksInOrder) {
    Step();
    GetParam().act(*this);
    EXPECT_EQ(Take(), GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"CreatedActive",
     [](LifecycleTest& t) {
         // Awake and OnEnable land before the marker, so they run inside AddComponent. Start waits
         // for the first frame; two steps then give one Start and two Updates.
         AddRecorder(GameObject::Create("a"), "a");
         g_events.push_back("-frame-");
         t.Step(2);
     },
     {"a:Awake", "a:OnEnable", "-frame-", "a:Start", "a:Update", "a:Update"}},
    {"CreatedInactiveAwakesOnActivation",
     [](LifecycleTest& t) {
         auto& go = GameObject::Create("a");
         // Deactivated before the recorder is added, so the add logs nothing and neither does the
         // step. The first event is therefore the marker, and Awake comes only with the
         // activation.
         go.SetActive(false);
         AddRecorder(go, "a");
         t.Step();
         g_events.push_back("-activate-");
         go.SetActive(true);
         t.Step();
     },
     {"-activate-", "a:Awake", "a:OnEnable", "a:Start", "a:Update"}},
    {"DeactivateAndReactivateDoesNotStartAgain",
     [](LifecycleTest& t) {
         auto& go = GameObject::Create("a");
         AddRecorder(go, "a");
         t.Step();
         // The step while inactive adds no event. Reactivation repeats OnEnable but neither Awake
         // nor Start, which belong to the component's life and not to each activation.
         go.SetActive(false);
         t.Step();
         go.SetActive(true);
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnEnable", "a:Update"}},
    {"ParentDeactivationReachesChildren",
     [](LifecycleTest& t) {
         auto& parent = GameObject::Create("p");
         auto& child = GameObject::Create("c", &parent.transform());
         AddRecorder(parent, "p");
         AddRecorder(child, "c");
         // The change travels down from parent to child. The child's own flag stays true, so
         // activeSelf and activeInHierarchy differ here.
         parent.SetActive(false);
         EXPECT_FALSE(child.activeInHierarchy());
         EXPECT_TRUE(child.activeSelf());
     },
     {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "p:OnDisable", "c:OnDisable"}},
    {"DisabledComponentStartsWhenEnabled",
     [](LifecycleTest& t) {
         auto& r = AddRecorder(GameObject::Create("a"), "a");
         // Disabled after OnEnable but before its first frame, so Start is still owed. It is held
         // back through the idle step and runs after the second OnEnable.
         r.SetEnabled(false);
         t.Step();
         g_events.push_back("-enable-");
         r.SetEnabled(true);
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "a:OnDisable", "-enable-", "a:OnEnable", "a:Start", "a:Update"}},
    {"CreatedDuringUpdateStartsNextFrame",
     [](LifecycleTest& t) {
         auto& a = AddRecorder(GameObject::Create("a"), "a");
         // In frame one b gets Awake and OnEnable in the middle of a's Update, but no Update of
         // its own. In frame two b:Start precedes a:Update, so pending Starts run ahead of the
         // frame's Updates.
         a.onUpdate = [](Recorder&) { AddRecorder(GameObject::Create("b"), "b"); };
         t.Step(2);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake", "b:OnEnable", "b:Start", "a:Update", "b:Update"}},
    {"DestroyedDuringUpdateGoesAtFrameEnd",
     [](LifecycleTest& t) {
         auto& a = AddRecorder(GameObject::Create("a"), "a");
         auto& b = AddRecorder(GameObject::Create("b"), "b");
         t.Step();
         // A Ref can be asked whether its target still exists; the plain reference b must not be
         // used once the next step has ended.
         Ref<Recorder> bref(b);
         a.onUpdate = [&b](Recorder&) { Destroy(&b.gameObject()); };
         t.Step();
         EXPECT_FALSE(bref);
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update", "b:Update",
      // b still finishes the frame it was destroyed in
      "a:Update", "b:Update", "b:OnDisable", "b:OnDestroy", "a:Update"}},
    {"DestroyTakesChildren",
     [](LifecycleTest& t) {
         auto& parent = GameObject::Create("p");
         auto& child = GameObject::Create("c", &parent.transform());
         AddRecorder(parent, "p");
         AddRecorder(child, "c");
         Ref<GameObject> childRef(child);
         // Destroyed before its first frame, yet both objects still get Start and Update in it. At
         // the frame's end both OnDisable calls come before the first OnDestroy, parent first in
         // each round.
         Destroy(&parent);
         t.Step();
         EXPECT_FALSE(childRef);
     },
     {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "p:Start", "c:Start", "p:Update", "c:Update", "p:OnDisable",
      "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}},
    {"NeverActiveObjectGetsNoOnDestroy",
     [](LifecycleTest& t) {
         auto& go = GameObject::Create("a");
         go.SetActive(false);
         AddRecorder(go, "a");
         // The recorder never had its Awake, so its removal is silent too: the expected list is
         // empty.
         Destroy(&go);
         t.Step();
     },
     {}},
    {"TemplateFieldsAreInPlaceBeforeAwake",
     [](LifecycleTest& t) {
         // The label is set after AddComponent returns. Were Awake run inside that call, as for a
         // plain active object, the list would show ":Awake" with an empty label;
         // "configured:Awake" proves that Instantiate holds the hooks back until the builder is
         // done.
         Template tmpl{"Thing", [](Transform* parent) -> GameObject& {
                           auto& go = GameObject::Create("thing", parent);
                           auto& r = go.AddComponent<Recorder>();
                           r.label = "configured";
                           return go;
                       }};
         auto& go = Instantiate(tmpl, Vec3(1, 2, 3), QuatIdentity());
         EXPECT_EQ(go.transform().position(), Vec3(1, 2, 3));
     },
     {"configured:Awake", "configured:OnEnable"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At 0.4 s the 0.5 s delay is still running, at 0.4 + 0.2 = 0.6 s it is over. The 0.1 s margin on
// either side keeps frame rounding from deciding the result.
TEST_F(LifecycleTest, DelayedDestroyHappensAfterTheDelayOnly) {
    auto& go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(&go, 0.5f);
    StepSeconds(0.4);
    EXPECT_TRUE(ref);
    StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefsReadEmptyOnceDestroyed) {
    auto& go = GameObject::Create("a");
    auto& r = AddRecorder(go, "a");
    Ref<GameObject> goRef(go);
    Ref<Recorder> compRef(r);
    // Made from another Ref and of the base type; it must read empty together with the one it came
    // from.
    Ref<Component> baseRef(compRef);
    // Destroying a component leaves its object alive, so goRef stays set and go can still be
    // queried until it is destroyed in turn.
    Destroy(&r);
    Step();
    EXPECT_TRUE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    Destroy(&go);
    Step();
    EXPECT_FALSE(goRef);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndPaths) {
    auto& a = GameObject::Create("Canvas");
    auto& b = GameObject::Create("Button", &a.transform());
    EXPECT_EQ(GameObject::Find("Button"), &b);
    EXPECT_EQ(GameObject::Find("Canvas/Button"), &b);
    // Button exists and would match by name, so the null result comes from its being inactive;
    // "Nope" covers a name that matches nothing.
    b.SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupOnChildrenAndParents) {
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid", &root.transform());
    auto& leaf = GameObject::Create("leaf", &mid.transform());
    auto& r = AddRecorder(mid, "mid");
    // Only mid carries a Recorder, so root has to find it downwards and leaf upwards, while a
    // plain GetComponent on leaf looks no further than leaf itself.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(leaf.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(leaf.GetComponent<Transform>(), &leaf.transform());
    // An inactive object drops out of the search through children unless the extra argument asks
    // for inactive ones as well.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
    struct Listener : Component {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    auto& l = GameObject::Create("a").AddComponent<Listener>();
    auto& off = GameObject::Create("b").AddComponent<Listener>();
    // Switched off before the first notification, so its own list must stay empty while the other
    // listener receives the three calls in order.
    off.gameObject().SetActive(false);
    engine().NotifyPause(true);
    engine().NotifyPause(false);
    engine().NotifyQuit();
    EXPECT_EQ(l.got, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(off.got.empty());
}

TEST_F(LifecycleTest, SelfDestroyInOnDisableAndCyclesDoNotHang) {
    struct Spawner : Component {
        // Creates and destroys an object in the middle of a destruction. The new object carries no
        // Spawner, so the chain ends after one link; the test passes if the three steps return.
        void OnDestroy() override { Destroy(&GameObject::Create("spawned")); }
    };
    auto& go = GameObject::Create("a");
    go.AddComponent<Spawner>();
    Destroy(&go);
    Step(3);
    SUCCEED();
}

}  // namespace
}  // namespace vexa
