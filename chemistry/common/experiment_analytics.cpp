/*
 * Adds up frame time and sends the total as the value of each reported moment; the four public
 * operations differ only in the suffix they hand to Send.
 */
#include "chemistry/common/experiment_analytics.h"

#include "chemistry/common/chemistry_addresses.h"
#include "engine/core/time.h"
#include "services/analytics_events.h"

namespace pombo {

void ExperimentAnalyticsBase::Update() {
    if (sends()) timer += vexa::Time::deltaTime();
}

void ExperimentAnalyticsBase::Send(const char* what) const {
    // Must come before the string is built, since a std::string cannot be made from a null prefix.
    if (!sends()) return;
    SendEvent(chemistry::kEventName, std::string(prefix_) + what, timer);
}

void ExperimentAnalyticsBase::EndGame() { Send(kEnded); }
void ExperimentAnalyticsBase::Restart() { Send(kRestarted); }
void ExperimentAnalyticsBase::QuitToChemistry() { Send(kQuitToChemistry); }
void ExperimentAnalyticsBase::ReturnBase() { Send(kReturnedToApp); }

}  // namespace pombo
