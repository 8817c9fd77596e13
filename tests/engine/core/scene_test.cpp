/*
 * Loads and unloads scenes through the engine and checks progress, order of events, the active
 * scene and what survives. The fixture registers four scenes, each building one object with a
 * Marker, and starts every test with only Loader loaded and its first frame over. Markers write
 * their hooks to a shared list, which is emptied after that setup so a test sees only its own
 * events. Loads and unloads return operation handles that advance as the tests step frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

std::vector<std::string> g_seen;

class Marker : public Component {
public:
    explicit Marker(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void Awake() override { g_seen.push_back(tag + ":Awake"); }
    void Start() override { g_seen.push_back(tag + ":Start"); }
    void OnDestroy() override { g_seen.push_back(tag + ":OnDestroy"); }
};

// Returns a builder that runs only when the scene is loaded, so the tag is captured by value.
SceneBuilder MarkerScene(std::string tag) {
    return [tag](Scene&) { GameObject::Create(tag).AddComponent<Marker>(tag); };
}

class SceneTest : public testing::EngineTest {
protected:
    void SetUp() override {
        g_seen.clear();
        auto& cat = engine().catalogue();
        // Build scenes are numbered in the order they are added: Loader is 0 and MenuScene 1. The
        // tests load by these positions.
        cat.AddBuildScene("Loader", MarkerScene("loader"));
        cat.AddBuildScene("MenuScene", MarkerScene("menu"));
        cat.AddAddressedScene("Assets/Scenes/Game.vexa", MarkerScene("game"));
        cat.AddAddressedScene("Assets/Scenes/Other.vexa", MarkerScene("other"));
        // The text "0" is taken as a build position. The step after it lets the loader's Start
        // happen here, and the clear drops its events.
        engine().LoadSceneNow("0");
        Step();
        g_seen.clear();
    }
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (Scene* s : engine().loadedScenes()) names.push_back(s->name());
        return names;
    }
};

TEST_F(SceneTest, CatalogueResolvesNamesPositionsAndAddresses) {
    auto& cat = engine().catalogue();
    EXPECT_EQ(cat.Resolve("1")->name, "MenuScene");
    EXPECT_EQ(cat.Resolve("MenuScene")->buildIndex, 1);
    // An addressed scene takes its name from the file name without folder or extension. "7" is out
    // of range with two build scenes and gives null.
    EXPECT_EQ(cat.Resolve("Assets/Scenes/Game.vexa")->name, "Game");
    EXPECT_EQ(cat.Resolve("Assets/Scenes/Missing.vexa"), nullptr);
    EXPECT_EQ(cat.Resolve("7"), nullptr);
}

TEST_F(SceneTest, SingleLoadProgressesOverFramesThenReplacesTheScene) {
    auto op = engine().LoadSceneAsync(1);
    // Starts with the value before any frame, so the list always holds one reading more than
    // frames stepped.
    std::vector<float> progress{op->progress()};
    int callbacks = 0;
    op->OnCompleted([&](AsyncOperation&) { ++callbacks; });
    while (!op->isDone()) {
        Step();
        progress.push_back(op->progress());
        // Stops a load that never finishes: the twentieth reading, after 19 frames, fails the
        // test.
        ASSERT_LT(progress.size(), 20u);
    }
    EXPECT_EQ(callbacks, 1);
    ASSERT_GE(progress.size(), 4u);  // a few frames, not at once
    // The load reports 0.9 until the scene is activated, then jumps to 1.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"MenuScene"}));
    EXPECT_EQ(engine().activeScene()->name(), "MenuScene");
    // The old scene is torn down before the new one awakes. No menu:Start yet: it needs the next
    // frame.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"loader:OnDestroy", "menu:Awake"}));
    Step();
    EXPECT_EQ(g_seen.back(), "menu:Start");
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = engine().LoadSceneAsync("MenuScene");
    op->allowSceneActivation = false;
    // Far more frames than a free load may take above, so only the held flag can explain the wait.
    // Loader stays loaded meanwhile, and one step after release completes the switch.
    Step(30);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Loader"}));
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"MenuScene"}));
}

TEST_F(SceneTest, AdditiveLoadThenUnloadByHandle) {
    auto op = engine().LoadSceneAsync("Assets/Scenes/Game.vexa", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Loader", "Game"}));
    EXPECT_EQ(engine().activeScene()->name(), "Loader");  // an additive load leaves the active scene
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->path(), "Assets/Scenes/Game.vexa");

    // The finished load's handle serves to name the scene to unload.
    auto unload = engine().UnloadSceneAsync(op);
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    EXPECT_FALSE(unload->failed());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Loader"}));
    EXPECT_EQ(op->scene(), nullptr);  // the handle reads empty once unloaded
    EXPECT_EQ(GameObject::Find("game"), nullptr);
}

TEST_F(SceneTest, UnloadingTheActiveSceneMakesAnotherActive) {
    auto op = engine().LoadSceneAsync("Assets/Scenes/Game.vexa", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    // Loader is the active scene here, so Game is the only one left to take over.
    auto unload = engine().UnloadSceneAsync(engine().activeScene());
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    EXPECT_EQ(engine().activeScene()->name(), "Game");
}

TEST_F(SceneTest, SceneLoadedNotificationComesAfterAwakeBeforeStart) {
    engine().AddSceneLoadedListener([](Scene& s, LoadSceneMode) { g_seen.push_back("loaded:" + s.name()); });
    auto op = engine().LoadSceneAsync("Assets/Scenes/Other.vexa", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    Step();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"other:Awake", "loaded:Other", "other:Start"}));
}

// A failed load is done on return, without a step, and leaves the loaded scenes alone.
TEST_F(SceneTest, UnknownSceneFailsWithAnErrorAndChangesNothing) {
    auto op = engine().LoadSceneAsync("Assets/Scenes/Nowhere.vexa", LoadSceneMode::Additive);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(Log::Contains("Nowhere", LogLevel::Error));
    int called = 0;
    // Registered after completion and still called, at once: no step lies between this and the
    // check.
    op->OnCompleted([&](AsyncOperation&) { ++called; });
    EXPECT_EQ(called, 1);
    Step(5);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Loader"}));
}

TEST_F(SceneTest, TheLastSceneIsNotUnloaded) {
    // With one scene loaded the request completes but reports failure, so the engine is never left
    // without a scene.
    auto unload = engine().UnloadSceneAsync(engine().activeScene());
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    EXPECT_TRUE(unload->failed());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Loader"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveSingleLoads) {
    auto& keeper = GameObject::Create("keeper");
    // Without this the keeper would go with Loader, as the loader object does below.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    auto op = engine().LoadSceneAsync("MenuScene");
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
}

TEST_F(SceneTest, CallbackOfADestroyedOwnerIsSkipped) {
    auto& owner = GameObject::Create("owner").AddComponent<Marker>("owner");
    bool called = false;
    auto op = engine().LoadSceneAsync("MenuScene");
    // Passing the owner ties the callback to its life; owner sits in Loader, which the single load
    // removes before completion is reported.
    op->OnCompleted(owner, [&](AsyncOperation&) { called = true; });
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_FALSE(called);  // the single load destroyed the owner first
}

TEST_F(SceneTest, SingleLoadResetsTimeScale) {
    Time::SetTimeScale(0.f);
    auto op = engine().LoadSceneAsync("MenuScene");
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace vexa
