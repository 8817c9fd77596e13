#pragma once
// Makes every vibration visible on a window even in scenes whose camera has no shaker: when the
// count grows and the main camera has none, one is added and shows this vibration; from then on
// the shaker answers vibrations itself. Installed by the app for windowed runs.
#include "engine/core/engine.h"
#include "engine/fx/vibration_feedback.h"

namespace vexa {

class VibrationFeedbackSystem : public FrameSystem {
public:
    static VibrationFeedbackSystem& Install(Engine& engine);

    void OnAfterUpdate() override;

private:
    VibrationFeedback vibration_;
};

}  // namespace vexa
