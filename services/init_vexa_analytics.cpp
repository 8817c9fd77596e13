/*
 * Starts the analytics client in two separate sequences, one from Awake with the "production"
 * option and one from Start that also handles consent. Neither waits for the other. Only the
 * second looks at the outcome, and it stops at the first step that fails.
 */
#include "services/init_vexa_analytics.h"

#include "engine/core/log.h"
#include "engine/net/analytics.h"
#include "services/analytics_events.h"

namespace pombo {

void InitVexaAnalytics::Awake() { StartSequence(StartWithProductionOptions(), "StartWithProductionOptions"); }

void InitVexaAnalytics::Start() { StartSequence(StartAndCheckConsents(), "StartAndCheckConsents"); }

vexa::Sequence InitVexaAnalytics::StartWithProductionOptions() {
    vexa::Analytics* client = AnalyticsClient();
    if (!client) co_return;
    co_await vexa::WaitFor(client->StartAsync(std::string("production")));
}

vexa::Sequence InitVexaAnalytics::StartAndCheckConsents() {
    vexa::Analytics* client = AnalyticsClient();
    if (!client) co_return;
    // Kept in a variable because its result is read after the wait.
    auto start = client->StartAsync();
    co_await vexa::WaitFor(start);
    if (start->failed()) {
        vexa::Log::Message("No jalo analytics");
        co_return;
    }
    auto check = client->CheckForRequiredConsents();
    co_await vexa::WaitFor(check);
    if (check->failed()) {
        vexa::Log::Message("No jalo analytics");
        co_return;
    }
    vexa::Log::Message("Analytics OK");
    const auto& consents = check->consents();
    // An empty list means there is no consent to provide, so both fields keep their defaults.
    if (consents.empty()) co_return;
    consentIdentifier = consents.front();
    // Only the first entry is compared: "pipl" in front gives true, while the same entry in second
    // place gives false.
    isOptInConsentRequired = consentIdentifier == kOptInConsent;
    vexa::Log::Message("todo bien con el consent");
    if (isOptInConsentRequired) client->ProvideOptInConsent(consentIdentifier, true);
}

}  // namespace pombo
