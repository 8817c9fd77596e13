#pragma once
// The shooter in a scene test: a settings store and data folder of its own, the level scenes in the
// catalogue, small worlds built by the test, and the "RezIziv" events sent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/settings_store.h"
#include "engine/core/time.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/scene/shooter_level_scenes.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/scene_test.h"

namespace pombo::testing {

class ShooterTest : public SceneTest {
protected:
    ShooterTest() : SceneTest(20261225u) {
        vexa::Application::SetDataPath((scratch_.path() / "data").string());
        store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine().SetSettings(store_.get());
        auto& catalogue = engine().catalogue();
        catalogue.AddBuildScene("Intro", [](vexa::Scene&) {});
        catalogue.AddBuildScene(scenes::kMenu, [](vexa::Scene&) { vexa::GameObject::Create("MenuStandIn"); });
        catalogue.AddAddressedScene(scenes::kShooterLevelMenu, [](vexa::Scene&) { vexa::GameObject::Create("LevelMenuStandIn"); });
        catalogue.AddBuildScene(scenes::kShooterLevelMenuVr, [](vexa::Scene&) { vexa::GameObject::Create("LevelMenuVrStandIn"); });
        RegisterShooterLevelScenes(catalogue);
    }
    ~ShooterTest() override { engine().SetSettings(nullptr); }

    void OpenLevel(int level, bool vr = false) {
        const std::string key = vr ? reziziv::LevelVrScene(level) : reziziv::LevelAddress(level);
        ASSERT_NE(engine().LoadSceneNow(key), nullptr) << key;
        Step();
    }

    // A scene of the test's own, built under deferred activation as a level is.
    void World(std::function<void()> build) {
        const std::string name = "ShooterWorld" + std::to_string(worlds_++);
        engine().catalogue().AddBuildScene(name, [build = std::move(build)](vexa::Scene&) { build(); });
        ASSERT_NE(engine().LoadSceneNow(name), nullptr);
    }

    // The "RezIziv" parameters sent so far with their float values (-1 for other kinds).
    std::vector<std::pair<std::string, float>> ShooterEvents() {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : analytics().sent())
            if (e.name == reziziv::kEvent)
                for (const auto& [key, value] : e.params)
                    out.emplace_back(key, std::holds_alternative<float>(value) ? std::get<float>(value) : -1.f);
        return out;
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
    int worlds_ = 0;
};

}  // namespace pombo::testing
