/*
 * Shows and hides the credits panel; the instance that woke last is the registered one.
 */
#include "rezazavezaz/flow/mm_bio.h"

namespace pombo {

vexa::Ref<MM_Bio> MM_Bio::instance;

void MM_Bio::Awake() { instance = this; }

void MM_Bio::Easter() {
    if (madebyme) madebyme->SetActive(true);
}

void MM_Bio::CloseCredits() {
    if (madebyme) madebyme->SetActive(false);
}

}  // namespace pombo
