/*
 * Delays a chosen image by nagDelayValue real seconds when nagDelayShow is on, and shows it at
 * once otherwise.
 */
#include "ads/tl_ads_manager.h"

namespace pombo {

vexa::Ref<TL_AdsManager> TL_AdsManager::instance;

void TL_AdsManager::Awake() { instance = vexa::Ref<TL_AdsManager>(this); }

void TL_AdsManager::PresentImage() {
    if (!nagDelayShow) return ShowImageNow();
    // Stopping first leaves one pending delay at most.
    StopSequence("ShowImageAfterDelay");
    StartSequence(ShowImageAfterDelay(), "ShowImageAfterDelay");
}

vexa::Sequence TL_AdsManager::ShowImageAfterDelay() {
    co_await vexa::WaitReal(nagDelayValue);
    ShowImageNow();
}

}  // namespace pombo
