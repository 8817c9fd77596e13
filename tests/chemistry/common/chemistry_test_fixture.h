#pragma once
// The chemistry scenes in a scene test, with the analytics client. The menu and the chemistry hub are
// empty stand-ins, so the ways out can be seen without building them.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "chemistry/common/chemistry_addresses.h"
#include "tests/support/scene_test.h"

namespace pombo::testing {

class ChemistryTest : public SceneTest {
protected:
    static constexpr const char* kMenuStandIn = "MenuScene";

    ChemistryTest() : SceneTest(20240612u) {
        auto& catalogue = engine().catalogue();
        catalogue.AddBuildScene("Intro", [](vexa::Scene&) {});
        catalogue.AddBuildScene(kMenuStandIn, [](vexa::Scene&) { vexa::GameObject::Create("MenuStandIn"); });
    }

    // Puts the empty hub stand-in under the chemistry hub's address.
    void StandInForTheHub() {
        engine().catalogue().AddAddressedScene(chemistry::kHubAddress, [](vexa::Scene&) { vexa::GameObject::Create("HubStandIn"); });
    }

    void Open(const std::string& address) {
        ASSERT_NE(engine().LoadSceneNow(address), nullptr) << address;
        Step();
    }

    // The "VavurOdizezuro" parameters sent so far, oldest first; float values, or −1 for others.
    std::vector<std::pair<std::string, float>> ChemistryEvents() {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : analytics().sent())
            if (e.name == chemistry::kEventName)
                for (const auto& [key, value] : e.params)
                    out.emplace_back(key, std::holds_alternative<float>(value) ? std::get<float>(value) : -1.f);
        return out;
    }
    // The same for the text values, as "key=value".
    std::vector<std::string> ChemistryEventValues() {
        std::vector<std::string> out;
        for (const auto& e : analytics().sent())
            if (e.name == chemistry::kEventName)
                for (const auto& [key, value] : e.params)
                    if (auto* s = std::get_if<std::string>(&value)) out.push_back(key + "=" + *s);
        return out;
    }
};

}  // namespace pombo::testing
