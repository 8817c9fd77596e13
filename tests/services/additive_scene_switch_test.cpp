/*
 * Checks how AdditiveSceneSwitch swaps one scene for another by address: with progress reports,
 * with a handle returned to the caller, and back to the menu. SwitchOwner, the component that
 * starts a switch, lives in the scene being left and is destroyed with it, so some tests hold it
 * by Ref and treat an empty Ref as the end of the switch. SetUp registers tiny scenes in the
 * catalogue and opens MenuScene first.
 */
#include "services/additive_scene_switch.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace pombo {
namespace {

class SwitchOwner : public vexa::Component, public AdditiveSceneSwitch {
public:
    std::vector<float> progress;
    void Go(std::string address, vexa::GameObject* overlay) {
        StartSequence(SwitchWithProgress(address, overlay, [this](float p) { progress.push_back(p); }), "Switch");
    }
};

class AdditiveSceneSwitchTest : public vexa::testing::EngineTest {
protected:
    void SetUp() override {
        auto& cat = engine().catalogue();
        cat.AddBuildScene("Loader", [](vexa::Scene&) {});
        cat.AddBuildScene("MenuScene", [](vexa::Scene&) {
            auto& owner = vexa::GameObject::Create("Owner").AddComponent<SwitchOwner>();
            auto& overlay = vexa::GameObject::Create("Overlay");
            overlay.SetActive(false);
            (void)owner;
        });
        // Chemistry has an owner of its own, so a further switch can start from there; Volcan has
        // none.
        cat.AddAddressedScene("Assets/Scenes/Chemistry/Chemistry.vexa", [](vexa::Scene&) {
            vexa::GameObject::Create("ChemistryRoot").AddComponent<SwitchOwner>();
        });
        cat.AddAddressedScene("Assets/Scenes/Chemistry/Volcan.vexa", [](vexa::Scene&) { vexa::GameObject::Create("VolcanRoot"); });
        engine().LoadSceneNow("MenuScene");
        Step();
    }
    // The object must exist and be active, since the result of Find is used unchecked; the
    // reference is good only while its scene is loaded.
    SwitchOwner& Owner(const char* name = "Owner") { return *vexa::GameObject::Find(name)->GetComponent<SwitchOwner>(); }
    std::vector<std::string> Scenes() {
        std::vector<std::string> names;
        for (auto* s : engine().loadedScenes()) names.push_back(s->name());
        return names;
    }
};

TEST_F(AdditiveSceneSwitchTest, ProgressFormShowsTheOverlayWaitsThenReplacesTheCallersScene) {
    vexa::GameObject* ov = nullptr;  // inactive, so not found by name
    for (auto* root : engine().activeScene()->GetRootGameObjects())
        if (root->name() == "Overlay") ov = root;
    ASSERT_NE(ov, nullptr);
    vexa::Ref<SwitchOwner> owner(Owner());
    owner->Go("Assets/Scenes/Chemistry/Chemistry.vexa", ov);
    EXPECT_TRUE(ov->activeSelf());
    StepSeconds(0.15);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuScene"}));  // still in the 0.2 s wait
    ASSERT_TRUE(StepUntil([&] { return !owner; }, 120));
    // A single name in the list means the menu was unloaded as well as the new scene loaded.
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Chemistry"}));
    EXPECT_EQ(engine().activeScene()->name(), "Chemistry");
}

TEST_F(AdditiveSceneSwitchTest, ProgressReachesFullAtNinetyPercent) {
    auto& owner = Owner();
    owner.Go("Assets/Scenes/Chemistry/Volcan.vexa", nullptr);
    std::vector<float> progress;
    vexa::Ref<SwitchOwner> ref(owner);
    for (int i = 0; i < 60 && ref; ++i) {
        // Copied before each step because the list vanishes with the owner; the last copy holds
        // the reports up to the step that ended the switch.
        progress = ref->progress;
        Step();
    }
    ASSERT_GE(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);  // 0.9 / 0.9
    EXPECT_LT(progress.front(), 0.5f);
}

TEST_F(AdditiveSceneSwitchTest, UnknownAddressLeavesTheCallerWhereItIs) {
    vexa::Ref<SwitchOwner> owner(Owner());
    owner->Go("Assets/Scenes/Nowhere.vexa", nullptr);
    // A second is well beyond the 0.2 s wait, so the load has been tried and refused by now.
    StepSeconds(1.0);
    EXPECT_TRUE(owner);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuScene"}));
    EXPECT_TRUE(vexa::Log::Contains("Nowhere", vexa::LogLevel::Error));
}

TEST_F(AdditiveSceneSwitchTest, CallbackFormUnloadsTheActiveSceneAndKeepsTheHandle) {
    auto& owner = Owner();
    auto op = owner.SwitchWithCallback(owner, "Assets/Scenes/Chemistry/Chemistry.vexa");
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    // The handle tells that its operation is done; the further steps let the old scene finish
    // unloading.
    Step(2);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Chemistry"}));
}

TEST_F(AdditiveSceneSwitchTest, ReturnToHubFromDepthLeavesOnlyTheMenu) {
    auto& owner = Owner();
    owner.Go("Assets/Scenes/Chemistry/Chemistry.vexa", nullptr);
    ASSERT_TRUE(StepUntil([&] { return Scenes() == std::vector<std::string>{"Chemistry"}; }));
    // The first owner went with the menu, so the next switch starts from the one in Chemistry.
    Owner("ChemistryRoot").Go("Assets/Scenes/Chemistry/Volcan.vexa", nullptr);
    ASSERT_TRUE(StepUntil([&] { return Scenes() == std::vector<std::string>{"Volcan"}; }));
    auto back = AdditiveSceneSwitch::ReturnToHub();
    ASSERT_TRUE(StepUntil([&] { return back->isDone(); }));
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuScene"}));
}

}  // namespace
}  // namespace pombo
