#pragma once
// The nail studio's whole scene in a scene test, with a settings store and data folders of its own,
// and the hub's scenes it can leave for.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/settings_store.h"
#include "hub/hub_scenes.h"
#include "nails/scene/nail_studio_scene.h"
#include "nails/studio/manager.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/scene_test.h"

namespace pombo::testing {

class StudioSceneTest : public SceneTest {
protected:
    StudioSceneTest() {
        vexa::Application::SetDataPath((scratch_.path() / "data").string());
        store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine().SetSettings(store_.get());
        RegisterHubScenes(engine().catalogue());
        RegisterNailStudioScenes(engine().catalogue());
        RegisterGameStandIns(engine().catalogue());
    }

    // Opens the studio and runs its first frames (the components' Start).
    nails::manager& OpenStudio() {
        EXPECT_NE(engine().LoadSceneNow(scenes::kNailStudio), nullptr);
        Step(2);
        return Studio();
    }
    nails::manager& Studio() { return FindAny<nails::manager>(); }

public:
    // The object of that name in the loaded scenes, hidden or not.
    vexa::GameObject& Object(const std::string& name) {
        for (auto* scene : engine().loadedScenes())
            for (auto* root : scene->GetRootGameObjects()) {
                vexa::GameObject* found = nullptr;
                root->VisitTree([&](const vexa::GameObject& g) {
                    if (g.name() == name && !g.destroyQueued()) found = const_cast<vexa::GameObject*>(&g);
                    return found == nullptr;
                });
                if (found) return *found;
            }
        throw std::runtime_error("no object " + name);
    }
    template <class T>
    T& On(const std::string& name) {
        T* c = Object(name).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }

protected:
    // A finger held on a screen point (bottom-left pixels) for one frame, then lifted a frame later.
    void PressAt(vexa::Vec2 at) {
        engine().input().FeedTouchDown(0, at);
        Step();
    }
    void Lift() {
        engine().input().FeedTouchUp(0);
        Step();
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
};

}  // namespace pombo::testing
