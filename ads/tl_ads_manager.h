#pragma once
// The nag component of the landscape shooter: reads the "horizontal" folders, tries one nag in three,
// shows an image after a short real-time delay, and starts nothing by itself (its loading operations
// are there for the scene to call).
#include "ads/nag_manager.h"

namespace pombo {

class TL_AdsManager : public NagManager<ImageDataNagH, VideoDataNagH> {
public:
    TL_AdsManager() : NagManager({"horizontal", /*periodicShowsNag=*/false, /*logsKindChoice=*/true}) {
        showRandom = 3;
    }

    static vexa::Ref<TL_AdsManager> instance;

    bool nagDelayShow = true;
    float nagDelayValue = 1.f;  // seconds of real time

    void Awake() override;
    // Loads both catalogues and folders, as the portrait variant does when its scene starts.
    void LoadAll() { LoadEverything(); }

protected:
    void PresentImage() override;

private:
    vexa::Sequence ShowImageAfterDelay();
};

}  // namespace pombo
