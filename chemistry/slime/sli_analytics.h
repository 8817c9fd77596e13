#pragma once
// The slime's timer and its four reported moments, sent as "SLI_FINALIZO", "SLI_RESTART",
// "SLI_RETURN_CHEMISTRY" and "SLI_RETURN_APPBASE".
#include "chemistry/common/experiment_analytics.h"

namespace pombo {

class Sli_Analytics : public ExperimentAnalytics<Sli_Analytics> {
public:
    Sli_Analytics() : ExperimentAnalytics("SLI_") {}
};

}  // namespace pombo
