#include "app/scene_registry.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace pombo {
namespace {

// Plain scenes that prove the loop until the hub's own scenes take their places.
class OpensMenuAfter : public vexa::Component {
public:
    float seconds = 1.f;
    void Start() override { StartSequence(Run(), "Run"); }

private:
    vexa::Sequence Run() {
        co_await vexa::Wait(seconds);
        vexa::Log::Message("Abriendo Menu");
        vexa::Engine::current().LoadSceneAsync(1);
    }
};

class AnnouncesReady : public vexa::Component {
public:
    void Start() override { vexa::Log::Message("menu ready"); }
};

}  // namespace

void RegisterScenes(vexa::SceneCatalogue& catalogue) {
    catalogue.AddBuildScene("Intro", [](vexa::Scene&) { vexa::GameObject::Create("Loader").AddComponent<OpensMenuAfter>(); });
    catalogue.AddBuildScene("MenuScene", [](vexa::Scene&) { vexa::GameObject::Create("Menu").AddComponent<AnnouncesReady>(); });
}

}  // namespace pombo
