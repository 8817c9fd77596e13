#pragma once
// The one way every screen reports an event: a fresh parameter dictionary, its parameters, record,
// and flush at once.
#include <string>

#include "engine/net/analytics.h"

namespace pombo {

void SendEvent(const std::string& eventName, vexa::AnalyticsParams params);
// The usual case: one parameter.
void SendEvent(const std::string& eventName, const std::string& parameter, vexa::AnalyticsValue value);

// The analytics client of the running app, or null when none is installed (some unit tests).
vexa::Analytics* AnalyticsClient();

}  // namespace pombo
