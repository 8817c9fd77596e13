/*
 * Looks up the analytics client anew for each event, then records and flushes in one go. The
 * single-parameter form only builds the dictionary and hands it to the other overload.
 */
#include "services/analytics_events.h"

#include "engine/core/log.h"
#include "engine/net/net_system.h"

namespace pombo {

vexa::Analytics* AnalyticsClient() {
    vexa::NetSystem* net = vexa::NetSystem::Find();
    return net ? &net->analytics() : nullptr;
}

void SendEvent(const std::string& eventName, vexa::AnalyticsParams params) {
    vexa::Analytics* client = AnalyticsClient();
    // Without a client the event is dropped, not queued for later.
    if (!client) {
        vexa::Log::Warning("no analytics client: event " + eventName + " not sent");
        return;
    }
    client->RecordEvent(eventName, std::move(params));
    client->Flush();
}

void SendEvent(const std::string& eventName, const std::string& parameter, vexa::AnalyticsValue value) {
    vexa::AnalyticsParams params;
    params.emplace(parameter, std::move(value));
    SendEvent(eventName, std::move(params));
}

}  // namespace pombo
