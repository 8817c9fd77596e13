#pragma once
// The volcano scene in an app engine with a headless screen (so world objects have screen places),
// pointer events and audio clocks. The scenes it leaves to are empty stand-ins, so a way out can be
// seen without building the hub or the menu.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/common/chemistry_addresses.h"
#include "chemistry/volcano/vol_explode.h"
#include "chemistry/volcano/vol_main.h"
#include "chemistry/volcano/vol_pastilla.h"
#include "chemistry/volcano/vol_sound_manager.h"
#include "chemistry/volcano/vol_ui_manager.h"
#include "chemistry/volcano/vol_volcan_change.h"
#include "chemistry/volcano/volcan_painter.h"
#include "chemistry/scene/volcan_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/support/app_fixture.h"

namespace pombo::testing {

class VolcanTest : public AppTest {
protected:
    static constexpr const char* kMenuStandIn = "MenuScene";

    VolcanTest() {
        wasHeadless_ = vexa::Application::isHeadless();
        vexa::Application::SetHeadless(true);
        vexa::Random::Seed(20240612u);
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
        catalogue.AddAddressedScene(chemistry::kVolcanAddress, BuildVolcanScene);
    }
    ~VolcanTest() override {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
        vexa::Application::SetHeadless(wasHeadless_);
    }

    void OpenVolcan() {
        ASSERT_NE(engine().LoadSceneNow(chemistry::kVolcanAddress), nullptr);
        Step();
    }

    // The component on the first active object of that name.
    template <class T>
    T& Get(const std::string& objectName) {
        vexa::GameObject* go = vexa::GameObject::Find(objectName);
        if (!go) throw std::runtime_error("no object " + objectName);
        T* c = go->GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + objectName);
        return *c;
    }
    Vol_Main& main() { return Get<Vol_Main>("Vol_Main"); }
    Vol_Explode& explode() { return Get<Vol_Explode>("Vol_Main"); }
    Vol_UIManager& ui() { return Get<Vol_UIManager>("Vol_UIManager"); }
    Vol_SoundManager& sounds() { return Get<Vol_SoundManager>("Vol_SoundManager"); }
    Vol_Pastilla& tablet(int number) { return Get<Vol_Pastilla>("Pastilla" + std::to_string(number)); }
    // The volcano stage's parts are there before the stage is shown.
    Vol_VolcanChange& volcan() { return *explode().lavaScript; }
    VolcanPainter& painter() { return *main().painter; }

    static bool Shown(const vexa::Ref<vexa::GameObject>& object) { return object && object->activeInHierarchy(); }

    vexa::Vec2 ScreenOf(const std::string& name) {
        vexa::GameObject* go = vexa::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        auto at = vexa::Screen::CenterOf(*go);
        if (!at) throw std::runtime_error("no screen place for " + name);
        return *at;
    }
    static vexa::Vec2 ScreenOfWorld(vexa::Vec3 world) {
        return vexa::Vec2(vexa::Camera::main()->WorldToScreenPoint(world));
    }

    // A finger down and up on the object's screen place, one frame each.
    void Tap(const std::string& name) {
        const vexa::Vec2 at = ScreenOf(name);
        engine().input().FeedTouchDown(0, at);
        Step();
        engine().input().FeedTouchUp(0);
        Step();
    }

    // Presses at the first point, moves through the others (each leg over `secondsPerLeg`), holds
    // `hold` seconds and lifts.
    void Drag(const std::vector<vexa::Vec2>& points, double secondsPerLeg, double hold = 0.3) {
        engine().input().FeedTouchDown(0, points.front());
        Step();
        const int frames = std::max(1, static_cast<int>(secondsPerLeg / kFrame));
        for (size_t leg = 1; leg < points.size(); ++leg)
            for (int i = 1; i <= frames; ++i) {
                const vexa::Vec2 from = points[leg - 1], to = points[leg];
                engine().input().FeedTouchMove(0, from + (to - from) * (static_cast<float>(i) / frames));
                Step();
            }
        StepSeconds(hold);
        engine().input().FeedTouchUp(0);
        Step();
    }
    void Drag(vexa::Vec2 from, vexa::Vec2 to, double seconds, double hold = 0.3) { Drag({from, to}, seconds, hold); }

    // Lifts a tablet clear of the others, carries it over the volcano and lets it drop into the mouth.
    void DropIntoVolcano(int number) {
        const vexa::Vec2 at = ScreenOf("Pastilla" + std::to_string(number));
        const vexa::Vec2 mouth = ScreenOf("VolcanMouth");
        const float high = ScreenOfWorld({0, 6.5f, 0}).y;
        Drag({at, {at.x, high}, {mouth.x, high}, mouth + vexa::Vec2(0, 80)}, 0.4, 0.3);
        StepSeconds(1.0);
    }
    // Pulls a tablet up out of the mouth and puts it down on the ground beside the volcano.
    void TakeOutOfVolcano(int number) {
        const vexa::Vec2 at = ScreenOf("Pastilla" + std::to_string(number));
        const float high = ScreenOfWorld({0, 6.5f, 0}).y;
        const vexa::Vec2 aside = ScreenOfWorld({-4.2f, -4.f, 0});
        Drag({at, {at.x, high}, {aside.x, high}, aside}, 0.4, 0.3);
        StepSeconds(1.0);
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

    std::unique_ptr<vexa::Painter> painter_;
    bool wasHeadless_ = false;
};

}  // namespace pombo::testing
