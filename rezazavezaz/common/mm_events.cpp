/*
 * Forwards each parameter to SendEvent under the one shared event name.
 */
#include "rezazavezaz/common/mm_events.h"

#include "services/analytics_events.h"

namespace pombo::mm_events {

void Send(const std::string& parameter) { SendEvent(kEventName, parameter, true); }

}  // namespace pombo::mm_events
