#pragma once
// Scene tests: an app engine with a headless screen (so world objects have screen places), pointer
// events and audio clocks, and the helpers every scene test uses: a component by object name, a
// finger on an object, objects counted by name, the loaded scenes' names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/support/app_fixture.h"

namespace pombo::testing {

// The object's screen place; throws (failing the test) when there is no such object or place.
inline vexa::Vec2 ScreenOf(const std::string& name) {
    vexa::GameObject* go = vexa::GameObject::Find(name);
    if (!go) throw std::runtime_error("no object " + name);
    auto at = vexa::Screen::CenterOf(*go);
    if (!at) throw std::runtime_error("no screen place for " + name);
    return *at;
}

// A finger down and up on the object's screen place, one frame each.
inline void TapObject(vexa::testing::EngineTest& test, const std::string& name) {
    const vexa::Vec2 at = ScreenOf(name);
    test.engine().input().FeedTouchDown(0, at);
    test.Step();
    test.engine().input().FeedTouchUp(0);
    test.Step();
}

// The objects of that name in the loaded scenes, active or not, not counting those on their way out.
inline int CountNamed(vexa::Engine& engine, const std::string& name) {
    int n = 0;
    for (auto* scene : engine.loadedScenes())
        for (auto* root : scene->GetRootGameObjects())
            root->VisitTree([&](const vexa::GameObject& g) {
                n += g.name() == name && !g.destroyQueued();
                return true;
            });
    return n;
}

inline std::vector<std::string> SceneNames(vexa::Engine& engine) {
    std::vector<std::string> names;
    for (auto* s : engine.loadedScenes()) names.push_back(s->name());
    return names;
}

class SceneTest : public AppTest {
protected:
    // A seed makes the scenes' random choices repeat from run to run.
    explicit SceneTest(std::optional<uint32_t> seed = std::nullopt) {
        wasHeadless_ = vexa::Application::isHeadless();
        vexa::Application::SetHeadless(true);
        if (seed) vexa::Random::Seed(*seed);
        vexa::Screen::SetOrientation(vexa::ScreenOrientation::Portrait);
        painter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        vexa::StandardSystemsOptions systems;
        systems.screen = painter_.get();
        systems.drawScreenEveryFrame = false;
        InstallSystems(systems);
    }
    ~SceneTest() override {
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
        vexa::Application::SetHeadless(wasHeadless_);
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
    static bool Active(const std::string& name) { return vexa::GameObject::Find(name) != nullptr; }
    static bool Shown(const vexa::Ref<vexa::GameObject>& object) { return object && object->activeInHierarchy(); }
    int CountNamed(const std::string& name) { return testing::CountNamed(engine(), name); }
    std::vector<std::string> SceneNames() { return testing::SceneNames(engine()); }

    static vexa::Vec2 ScreenOf(const std::string& name) { return testing::ScreenOf(name); }
    static vexa::Vec2 ScreenOfWorld(vexa::Vec3 world) { return vexa::Vec2(vexa::Camera::main()->WorldToScreenPoint(world)); }
    void Tap(const std::string& name) { TapObject(*this, name); }

    // Presses at the first point, moves through the others (`framesPerLeg` even steps each), holds
    // `hold` seconds and lifts.
    void DragThrough(const std::vector<vexa::Vec2>& points, int framesPerLeg, double hold) {
        if (points.empty()) return;
        engine().input().FeedTouchDown(0, points.front());
        Step();
        for (size_t leg = 1; leg < points.size(); ++leg)
            for (int i = 1; i <= framesPerLeg; ++i) {
                const vexa::Vec2 from = points[leg - 1], to = points[leg];
                engine().input().FeedTouchMove(0, from + (to - from) * (static_cast<float>(i) / framesPerLeg));
                Step();
            }
        StepSeconds(hold);
        engine().input().FeedTouchUp(0);
        Step();
    }
    // The same with each leg taking `secondsPerLeg`.
    void Drag(const std::vector<vexa::Vec2>& points, double secondsPerLeg, double hold = 0.3) {
        DragThrough(points, std::max(1, static_cast<int>(secondsPerLeg / kFrame)), hold);
    }
    void Drag(vexa::Vec2 from, vexa::Vec2 to, double seconds, double hold = 0.3) { Drag({from, to}, seconds, hold); }
    // Each leg in 15 frames.
    void DragAlong(const std::vector<vexa::Vec2>& points, double hold) { DragThrough(points, 15, hold); }

    // Types into the focused field and presses the keyboard's Done.
    void Type(const std::string& text) {
        engine().input().AppendText(text);
        Step();
        engine().input().FeedKey(vexa::Key::Return, true);
        Step();
        engine().input().FeedKey(vexa::Key::Return, false);
        Step();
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
