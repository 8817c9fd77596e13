/*
 * Compares the device's vibration count with the last one seen, so several vibrations between two
 * polls give a single true.
 */
#include "engine/fx/vibration_feedback.h"

#include "engine/core/application.h"
#include "engine/device/device.h"

namespace vexa {

void VibrationFeedback::Reset() { seen_ = Device::vibrationCount(); }

bool VibrationFeedback::Poll() {
    const int now = Device::vibrationCount();
    // Without a Reset, the first poll only sets the baseline.
    if (seen_ < 0) seen_ = now;
    const bool grew = now > seen_;
    seen_ = now;
    return grew;
}

bool VibrationFeedback::Shows() { return !Application::isHeadless(); }

}  // namespace vexa
