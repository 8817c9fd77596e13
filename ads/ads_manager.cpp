#include "ads/ads_manager.h"

#include "engine/core/prefs.h"

namespace pombo {

vexa::Ref<AdsManager> AdsManager::instance;

void AdsManager::Awake() { instance = vexa::Ref<AdsManager>(this); }

void AdsManager::Start() {
    LoadEverything();
    if (!mostrarAlInicio) return;
    // The first such scene after a launch shows nothing; every later one shows a nag.
    if (vexa::Prefs::GetInt(kStartKey) == 1) {
        vexa::Prefs::SetInt(kStartKey, 0);
        return;
    }
    StartSequence(ShowAfterStartDelay(), "ShowAfterStartDelay");
}

vexa::Sequence AdsManager::ShowAfterStartDelay() {
    co_await vexa::Wait(kStartDelaySeconds);
    RandomNag();
}

}  // namespace pombo
