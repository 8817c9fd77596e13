/*
 * Runs the analytics start-up component against the test analytics service and checks what it
 * logs, which consent it keeps and whether it opts in. Each test sets the consents or a failure
 * before adding the component, because the start then proceeds over the next steps with whatever
 * the service answers. The first required consent decides the outcome, and a failure leads to a
 * log line.
 */
#include "services/init_vexa_analytics.h"

#include <gtest/gtest.h>

#include "tests/support/app_fixture.h"

namespace pombo {
namespace {

struct ConsentCase {
    const char* name;
    std::vector<std::string> consents;
    std::string expectedIdentifier;
    bool expectedOptIn;
    bool consentGiven;
};
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class InitVexaAnalyticsConsent : public testing::AppTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(InitVexaAnalyticsConsent, FollowsTheFirstRequiredConsent) {
    const auto& c = GetParam();
    analytics().SetRequiredConsents(c.consents);
    engine().CreateEmptyScene("Start");
    auto& init = vexa::GameObject::Create("Analytics").AddComponent<InitVexaAnalytics>();
    Step(10);
    EXPECT_TRUE(vexa::Log::Contains("Analytics OK"));
    EXPECT_EQ(init.consentIdentifier, c.expectedIdentifier);
    EXPECT_EQ(init.isOptInConsentRequired, c.expectedOptIn);
    // This message belongs to a list with at least one consent, so the empty case must not log it.
    EXPECT_EQ(vexa::Log::Contains("todo bien con el consent"), !c.consents.empty());
    EXPECT_EQ(analytics().optInConsents().count("pipl") == 1, c.consentGiven);
    if (c.consentGiven) EXPECT_TRUE(analytics().optInConsents().at("pipl"));
    EXPECT_EQ(analytics().environmentName(), std::optional<std::string>("production"));
}

// pipl counts only in first place: with gdpr ahead of it, gdpr is kept and no opt-in is given.
const ConsentCase kConsentCases[] = {
    {"NoConsentNeeded", {}, "", false, false},
    {"OptInFirst", {"pipl", "gdpr"}, "pipl", true, true},
    {"OptInNotFirst", {"gdpr", "pipl"}, "gdpr", false, false},
    {"OtherOnly", {"ccpa"}, "ccpa", false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, InitVexaAnalyticsConsent, ::testing::ValuesIn(kConsentCases),
                         [](const auto& info) { return std::string(info.param.name); });

class InitVexaAnalyticsTest : public testing::AppTest {};

TEST_F(InitVexaAnalyticsTest, LogsAndGoesOnWhenTheCheckFails) {
    analytics().SetConsentCheckFailure(std::string("service unavailable"));
    engine().CreateEmptyScene("Start");
    auto& init = vexa::GameObject::Create("Analytics").AddComponent<InitVexaAnalytics>();
    Step(10);
    EXPECT_TRUE(vexa::Log::Contains("No jalo analytics"));
    EXPECT_FALSE(vexa::Log::Contains("Analytics OK"));
    // The check failed before an identifier was known, so none is kept and no consent is recorded.
    EXPECT_TRUE(init.consentIdentifier.empty());
    EXPECT_TRUE(analytics().optInConsents().empty());
}

TEST_F(InitVexaAnalyticsTest, LogsAFailedStart) {
    analytics().SetStartFailure(std::string("no network"));
    engine().CreateEmptyScene("Start");
    vexa::GameObject::Create("Analytics").AddComponent<InitVexaAnalytics>();
    Step(10);
    // A failed start gives the same message as a failed check.
    EXPECT_TRUE(vexa::Log::Contains("No jalo analytics"));
}

}  // namespace
}  // namespace pombo
