#pragma once
// The volcano's timer and its four analytics moments ("VOL_FINALIZO", "VOL_RESTART",
// "VOL_RETURN_CHEMISTRY", "VOL_RETURN_APPBASE"), all carried by the shared experiment analytics.
#include "chemistry/common/experiment_analytics.h"

namespace pombo {

class Vol_Analytics : public ExperimentAnalytics<Vol_Analytics> {
public:
    static constexpr const char* kPrefix = "VOL_";
    Vol_Analytics() : ExperimentAnalytics(kPrefix) {}
};

}  // namespace pombo
