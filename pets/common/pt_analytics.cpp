/*
 * Each action goes to SendEvent under the shared event name with a parameter key of its own. The
 * event methods are static and read no component state, so they do not depend on Awake having set
 * instance.
 */
#include "pets/common/pt_analytics.h"

#include "services/analytics_events.h"

namespace pombo {

vexa::Ref<PT_Analytics> PT_Analytics::instance;

void PT_Analytics::Awake() { instance = vexa::Ref<PT_Analytics>(this); }

void PT_Analytics::PetUsed(const std::string& petName) { SendEvent(kEventName, "PT_PET_USED", petName); }
void PT_Analytics::PetMarker() { SendEvent(kEventName, "PT_MARKER_B", true); }
void PT_Analytics::PetFinishShower() { SendEvent(kEventName, "PT_SHOWER", true); }
void PT_Analytics::PetPhoto() { SendEvent(kEventName, "PT_PHOTO", true); }
void PT_Analytics::PetShare() { SendEvent(kEventName, "PT_SHARE", true); }

}  // namespace pombo
