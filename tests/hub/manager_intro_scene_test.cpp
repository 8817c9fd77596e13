#include "hub/manager_intro_scene.h"

#include <gtest/gtest.h>

#include "engine/core/settings_store.h"
#include "hub/hub_scenes.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"

namespace pombo {
namespace {

class ManagerIntroSceneTest : public testing::AppTest {
protected:
    void SetUp() override {
        store_ = std::make_unique<vexa::SettingsStore>(scratch_.path().string());
        engine().SetSettings(store_.get());
        engine().catalogue().AddBuildScene("Intro", BuildIntroScene);
        // A light menu: the loader's timing is what is tested here.
        engine().catalogue().AddBuildScene("MenuScene", [](vexa::Scene&) { vexa::GameObject::Create("Menu"); });
    }
    // Declared before the store so that it is destroyed after it: the store's directory outlives
    // the store.
    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
};

TEST_F(ManagerIntroSceneTest, MarksTheLaunchAndShowsTheBarForFiveSecondsEvenWhenTheMenuIsReady) {
    engine().LoadSceneNow("0");
    Step();
    EXPECT_EQ(store_->GetInt("START_POMBO"), 1);
    EXPECT_TRUE(vexa::Log::Contains("El menu ya se cargo asincronamente"));
    auto* bar = vexa::GameObject::Find("loadingBar")->GetComponent<vexa::Image>();
    // 2.5 s of the 5 s wait is half the bar.
    StepSeconds(2.5);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    // About 4.8 s have now run, just short of the 5 s at which the menu may open.
    StepSeconds(2.3);
    EXPECT_EQ(engine().activeScene()->name(), "Intro");  // the menu waits although it loaded long ago
    EXPECT_FALSE(vexa::Log::Contains("Abriendo Menu"));
    ASSERT_TRUE(StepUntil([&] { return engine().activeScene()->name() == "MenuScene"; }, 30));
    EXPECT_TRUE(vexa::Log::Contains("Abriendo Menu"));
    // The intro has been unloaded, not left underneath the menu.
    EXPECT_EQ(engine().loadedScenes().size(), 1u);
}

}  // namespace
}  // namespace pombo
