#include "hub/addressable_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace pombo {

void AddressableManager::Start() {
    StartSequence(InitializeAddressing(), "InitializeAddressing");
    ActualScene = vexa::Ref<vexa::Scene>(vexa::Engine::current().activeScene());
}

vexa::Sequence AddressableManager::InitializeAddressing() {
    // The scene catalogue is built in; initialising it takes one frame, like a real addressing service.
    co_await vexa::NextFrame();
    vexa::Log::Message("Initialed Addresables");
}

void AddressableManager::OnDestroy() {
    sceneRezazaVezaz.Release();
    sceneVIRA.Release();
}

void AddressableManager::LoadAddressableLevel(const std::string& addresableKey) {
    SwitchWithCallback(*this, addresableKey, ActualScene);
}

}  // namespace pombo
