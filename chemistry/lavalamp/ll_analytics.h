#pragma once
// The lava lamp's analytics: the same four moments as the other experiments, reported nowhere.
#include "chemistry/common/experiment_analytics.h"

namespace pombo {

class LL_Analytics : public ExperimentAnalytics<LL_Analytics> {
public:
    LL_Analytics() : ExperimentAnalytics(nullptr) {}
};

}  // namespace pombo
