#pragma once
// An app engine for the chemistry scenes: a headless screen (world objects have screen places),
// pointer events, audio clocks, and the analytics client. The menu is an empty stand-in so the way
// back to the app can be seen without building it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/common/chemistry_addresses.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/support/app_fixture.h"

namespace pombo::testing {

class ChemistryTest : public AppTest {
protected:
    static constexpr const char* kMenuStandIn = "MenuScene";

    ChemistryTest() {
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
    }
    ~ChemistryTest() override {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
        vexa::Application::SetHeadless(wasHeadless_);
    }

    void Open(const std::string& address) {
        ASSERT_NE(engine().LoadSceneNow(address), nullptr) << address;
        Step();
    }

    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (auto* s : engine_->loadedScenes()) names.push_back(s->name());
        return names;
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
    // The first component of its kind in the loaded scenes, hidden objects included.
    template <class T>
    T& FindAny() {
        for (auto* scene : engine_->loadedScenes())
            for (auto* root : scene->GetRootGameObjects())
                if (T* c = root->GetComponentInChildren<T>(true)) return *c;
        throw std::runtime_error("no such component in the scene");
    }
    static bool Shown(const std::string& name) { return vexa::GameObject::Find(name) != nullptr; }
    static bool Shown(const vexa::Ref<vexa::GameObject>& object) { return object && object->activeInHierarchy(); }

    vexa::Vec2 ScreenOf(const std::string& name) {
        vexa::GameObject* go = vexa::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        auto at = vexa::Screen::CenterOf(*go);
        if (!at) throw std::runtime_error("no screen place for " + name);
        return *at;
    }
    static vexa::Vec2 ScreenOfWorld(vexa::Vec3 world) { return vexa::Vec2(vexa::Camera::main()->WorldToScreenPoint(world)); }

    // A finger down and up on the object's screen place, one frame each.
    void Tap(const std::string& name) {
        const vexa::Vec2 at = ScreenOf(name);
        engine().input().FeedTouchDown(0, at);
        Step();
        engine().input().FeedTouchUp(0);
        Step();
    }

    // Presses at `from`, moves in even steps to `to` over `seconds`, holds `hold` seconds, lifts.
    void Drag(vexa::Vec2 from, vexa::Vec2 to, double seconds, double hold = 0.3) {
        engine().input().FeedTouchDown(0, from);
        Step();
        const int frames = std::max(1, static_cast<int>(seconds / kFrame));
        for (int i = 1; i <= frames; ++i) {
            engine().input().FeedTouchMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            Step();
        }
        StepSeconds(hold);
        engine().input().FeedTouchUp(0);
        Step();
    }

    // Presses at the first point and moves through the others (15 frames each), holds, lifts.
    void DragAlong(const std::vector<vexa::Vec2>& points, double hold) {
        if (points.empty()) return;
        vexa::Vec2 finger = points.front();
        engine().input().FeedTouchDown(0, finger);
        Step();
        for (size_t p = 1; p < points.size(); ++p) {
            const vexa::Vec2 start = finger;
            for (int i = 1; i <= 15; ++i) {
                finger = start + (points[p] - start) * (i / 15.f);
                engine().input().FeedTouchMove(0, finger);
                Step();
            }
        }
        StepSeconds(hold);
        engine().input().FeedTouchUp(0);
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
    std::vector<std::string> ChemistryEventValues() {
        std::vector<std::string> out;
        for (const auto& e : analytics().sent())
            if (e.name == chemistry::kEventName)
                for (const auto& [key, value] : e.params)
                    if (auto* s = std::get_if<std::string>(&value)) out.push_back(key + "=" + *s);
        return out;
    }

    // The screen as it is drawn now.
    vexa::TexturePtr Screenshot() {
        auto* render = vexa::RenderSystem::Find();
        return render ? render->ReadScreen() : nullptr;
    }

    std::unique_ptr<vexa::Painter> painter_;
    bool wasHeadless_ = false;
};

}  // namespace pombo::testing
