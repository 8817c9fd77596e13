#pragma once
// The nag component of portrait scenes: reads the "vertical" folders, applies the start-up rule
// ("START_POMBO") and shows a nag each period when asked to.
#include "ads/nag_manager.h"

namespace pombo {

class AdsManager : public NagManager<ImageDataNag, VideoDataNag> {
public:
    AdsManager() : NagManager({"vertical", /*periodicShowsNag=*/true, /*logsKindChoice=*/false}) {}

    static vexa::Ref<AdsManager> instance;

    void Awake() override;
    void Start() override;

    static constexpr const char* kStartKey = "START_POMBO";
    static constexpr float kStartDelaySeconds = 0.5f;

private:
    vexa::Sequence ShowAfterStartDelay();
};

}  // namespace pombo
