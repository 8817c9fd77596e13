#pragma once
// The marker maker in a scene test, with a settings store and data folders of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/settings_store.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/scene_test.h"

namespace pombo::testing {

class MarkerAppTest : public SceneTest {
protected:
    MarkerAppTest() {
        vexa::Application::SetDataPath((scratch_.path() / "data").string());
        store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine().SetSettings(store_.get());
    }

    // The parameters of the "RezazaVezaz" events sent so far, oldest first.
    std::vector<std::string> GameEvents() {
        std::vector<std::string> out;
        for (const auto& e : analytics().sent())
            if (e.name == "RezazaVezaz")
                for (const auto& [key, value] : e.params) {
                    EXPECT_TRUE(std::holds_alternative<bool>(value) && std::get<bool>(value)) << key;
                    out.push_back(key);
                }
        return out;
    }
    int CountEvents(const std::string& parameter) {
        int n = 0;
        for (const auto& p : GameEvents()) n += p == parameter;
        return n;
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
};

}  // namespace pombo::testing
