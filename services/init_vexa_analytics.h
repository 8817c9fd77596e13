#pragma once
// Starts the analytics service on the first scene and meets its consent requirement.
#include <string>

#include "engine/core/component.h"

namespace pombo {

class InitVexaAnalytics : public vexa::Component {
public:
    std::string consentIdentifier;
    bool isOptInConsentRequired = false;

    void Awake() override;
    void Start() override;

    static constexpr const char* kOptInConsent = "pipl";

private:
    vexa::Sequence StartWithProductionOptions();
    vexa::Sequence StartAndCheckConsents();
};

}  // namespace pombo
