#pragma once
// The slime scene in an app engine with a headless screen (so world objects have screen places),
// pointer events and audio clocks. The scenes it leaves to are empty stand-ins, so a way out can be
// seen without building the hub or the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/slime/sli_main_game.h"
#include "chemistry/slime/sli_shake.h"
#include "chemistry/slime/sli_solutions.h"
#include "chemistry/slime/sli_ui_manager.h"
#include "chemistry/slime/sli_vaso.h"
#include "chemistry/scene/slime_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/support/app_fixture.h"

namespace pombo::testing {

class SlimeTest : public AppTest {
protected:
    static constexpr const char* kMenuStandIn = "MenuScene";

    SlimeTest() {
        wasHeadless_ = vexa::Application::isHeadless();
        vexa::Application::SetHeadless(true);
        vexa::Random::Seed(20240611u);
        vexa::EventSystem::Install(engine());
        vexa::AudioSystem::Install(engine(), false);
        vexa::Screen::SetOrientation(vexa::ScreenOrientation::Portrait);
        painter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        auto& render = vexa::RenderSystem::Install(engine(), painter_.get());
        render.SetCanvasHooks(vexa::CollectCanvasDrawLists, vexa::DrawScreenCanvases);
        render.SetDrawScreenEveryFrame(false);
        auto& catalogue = engine().catalogue();
        catalogue.AddBuildScene("Intro", [](vexa::Scene&) {});
        catalogue.AddBuildScene(kMenuStandIn, [](vexa::Scene&) { vexa::GameObject::Create("MenuStandIn"); });
        catalogue.AddAddressedScene(chemistry::kHubAddress, [](vexa::Scene&) { vexa::GameObject::Create("HubStandIn"); });
        catalogue.AddAddressedScene(chemistry::kSlimeAddress, BuildSlimeScene);
    }
    ~SlimeTest() override {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
        vexa::Application::SetHeadless(wasHeadless_);
    }

    void OpenSlime() {
        ASSERT_NE(engine().LoadSceneNow(chemistry::kSlimeAddress), nullptr);
        Step();
    }

    // The component on the first active object of that name.
    template <class T>
    T& Get(const char* objectName) {
        vexa::GameObject* go = vexa::GameObject::Find(objectName);
        if (!go) throw std::runtime_error(std::string("no object ") + objectName);
        T* c = go->GetComponent<T>();
        if (!c) throw std::runtime_error(std::string("no component on ") + objectName);
        return *c;
    }
    Sli_MainGame& game() { return Get<Sli_MainGame>("MainGame"); }
    Sli_UIManager& ui() { return Get<Sli_UIManager>("MainGame"); }
    Sli_Solutions& solutions() { return Get<Sli_Solutions>("solutionsScript"); }
    Sli_Shake& shake() { return Get<Sli_Shake>("shakeScript"); }
    Sli_Vaso& vaso() { return Get<Sli_Vaso>("vasoScript"); }

    static bool Shown(const vexa::Ref<vexa::GameObject>& object) { return object && object->activeInHierarchy(); }
    static bool Active(const char* name) { return vexa::GameObject::Find(name) != nullptr; }

    // A finger down and up on the object's screen place, one frame each.
    void Tap(const char* name) {
        vexa::GameObject* go = vexa::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        auto at = vexa::Screen::CenterOf(*go);
        ASSERT_TRUE(at) << name;
        engine().input().FeedTouchDown(0, *at);
        Step();
        engine().input().FeedTouchUp(0);
        Step();
    }

    // The objects of that name in the loaded scenes, active or not.
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto* scene : engine().loadedScenes())
            for (auto* root : scene->GetRootGameObjects())
                root->VisitTree([&](const vexa::GameObject& g) {
                    n += g.name() == name && !g.destroyQueued();
                    return true;
                });
        return n;
    }

    // The "VavurOdizezuro" parameters sent so far with their values, oldest first.
    std::vector<std::pair<std::string, float>> ChemistryEvents() {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : analytics().sent())
            if (e.name == chemistry::kEventName)
                for (const auto& [key, value] : e.params)
                    out.emplace_back(key, std::holds_alternative<float>(value) ? std::get<float>(value) : -1.f);
        return out;
    }

    // Makes the stage logic go to the colour stage with these drops in the glass.
    void FinishSolutions(int a, int b) {
        for (int i = 0; i < a; ++i) solutions().SolutionA();
        for (int i = 0; i < b; ++i) solutions().SolutionB();
        solutions().SolutionContinueBtn();
        StepSeconds(1.5);
    }

    std::unique_ptr<vexa::Painter> painter_;
    bool wasHeadless_ = false;
};

}  // namespace pombo::testing
