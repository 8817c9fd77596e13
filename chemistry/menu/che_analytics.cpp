/*
 * Sends the hub's events, which share one event name and parameter and differ only in the value.
 * Che_Main::Launch takes the three game methods as member pointers, so their signatures must stay
 * alike.
 */
#include "chemistry/menu/che_analytics.h"

#include <string>

#include "chemistry/common/chemistry_addresses.h"
#include "services/analytics_events.h"

namespace pombo {

namespace {
void SendHubEvent(const char* value) { SendEvent(chemistry::kEventName, Che_Analytics::kParameter, std::string(value)); }
}  // namespace

void Che_Analytics::JuegoVolcan() const { SendHubEvent("CHE_VOLCAN"); }
void Che_Analytics::JuegoSlime() const { SendHubEvent("CHE_SLIME"); }
void Che_Analytics::JuegoLava() const { SendHubEvent("CHE_LAVA"); }
void Che_Analytics::ReturnPombo() const { SendHubEvent("CHE_RETURN_POMBO"); }

}  // namespace pombo
