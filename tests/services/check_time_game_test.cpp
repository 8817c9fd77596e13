// The play-time metric: whole seconds truncated, the delayed flush, the pause rule, and nothing sent
// for a scene that never loaded or a time that went backwards.
#include "services/check_time_game.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/settings_store.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

class CheckTimeGameTest : public testing::AppTest {
protected:
    // settings_ is built from scratch_, which is declared before it and so exists first. The
    // engine gets a plain pointer while the fixture keeps ownership.
    CheckTimeGameTest() : settings_(std::make_unique<vexa::SettingsStore>(scratch_.path().string())) {
        engine().SetSettings(settings_.get());
        engine().catalogue().AddBuildScene("Hub", [](vexa::Scene&) {});
        // Each opening of Game makes a new metric; Hub has none, so going there ends a measurement
        // without starting another.
        engine().catalogue().AddBuildScene("Game", [](vexa::Scene&) {
            vexa::GameObject::Create("Metric").AddComponent<CheckTimeGame>();
        });
        engine().LoadSceneNow("Hub");
    }

    void Open(const std::string& scene) {
        engine().LoadSceneAsync(scene);
        // The load is spread over steps, so the helper keeps stepping until none is pending.
        StepUntil([&] { return !engine().HasPendingSceneOperations(); });
    }
    // Events named "NivelCargado" that were flushed.
    std::vector<vexa::AnalyticsEvent> Sent() const {
        std::vector<vexa::AnalyticsEvent> found;
        for (const auto& event : const_cast<CheckTimeGameTest*>(this)->analytics().sent())
            if (event.name == CheckTimeGame::kEventName) found.push_back(event);
        return found;
    }
    int ReportedSeconds() const {
        auto sent = Sent();
        // -1 stands for no event or several, so a lost or doubled report fails the comparison with
        // an expected time.
        return sent.size() == 1 ? std::get<int32_t>(sent[0].params.at("TiempoDelNivel")) : -1;
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> settings_;
};

struct StayCase {
    const char* name;
    double seconds;
    int reported;
};
void PrintTo(const StayCase& c, std::ostream* os) { *os << c.name << ": " << c.seconds << " s, reported as " << c.reported; }

class CheckTimeGameStay : public CheckTimeGameTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(CheckTimeGameStay, ReportsWholeSecondsTruncatedThreeSecondsAfterLeaving) {
    Open("Game");
    const double dt = 0.1;
    StepSeconds(GetParam().seconds, dt);
    Open("Hub");
    // Leaving the scene only queues the event; it is sent when the delay has run out.
    EXPECT_TRUE(Sent().empty()) << "flushed only after the wait";
    ASSERT_EQ(analytics().queued().size(), 1u);
    EXPECT_EQ(std::get<std::string>(analytics().queued()[0].params.at("NombreDelNivel")), "Game");
    // One extra step of 0.1 s carries the clock past the delay.
    StepSeconds(CheckTimeGame::kFlushDelaySeconds + 0.1, dt);
    EXPECT_EQ(ReportedSeconds(), GetParam().reported);
    EXPECT_TRUE(vexa::Log::Contains("Métricas enviadas"));
}

// 59.9 has to give 59, where rounding would give 60; 0.0 shows that a stay of no length is still
// reported.
const StayCase kStays[] = {
    {"LeftAtOnce", 0.0, 0},
    {"JustUnderAMinute", 59.9, 59},
    {"JustOverASecond", 1.1, 1},
};
INSTANTIATE_TEST_SUITE_P(Stays, CheckTimeGameStay, ::testing::ValuesIn(kStays),
                         vexa::testing::ByName());

TEST_F(CheckTimeGameTest, PauseRestartsTheMeasurementAtThePause) {
    Open("Game");
    StepSeconds(30, 0.1);
    engine().NotifyPause(true);
    // The pause writes the current time as the new start. It is stored as a float, hence the
    // tolerance.
    EXPECT_NEAR(vexa::Prefs::GetFloat(CheckTimeGame::kStartTimeKey), engine().time().time, 1e-4);
    engine().NotifyPause(false);
    // Without the restart at the pause the total would be 30 + 10 = 40 s.
    StepSeconds(10, 0.1);
    Open("Hub");
    StepSeconds(CheckTimeGame::kFlushDelaySeconds + 0.1, 0.1);
    EXPECT_EQ(ReportedSeconds(), 10) << "the 30 s before the pause are dropped";
}

TEST_F(CheckTimeGameTest, AStoredPauseLaterThanNowIsDroppedAsNegative) {
    Open("Game");
    StepSeconds(2, 0.1);
    // Resuming reads this start back, so the stay comes to about 2 - 1000 = -998 s.
    vexa::Prefs::SetFloat(CheckTimeGame::kStartTimeKey, 1000.f);
    engine().NotifyPause(false);
    Open("Hub");
    StepSeconds(CheckTimeGame::kFlushDelaySeconds + 0.1, 0.1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(analytics().queued().empty());
    EXPECT_TRUE(vexa::Log::Contains("El tiempo de la escena fue negativo. No se enviará a Analytics."));
}

TEST_F(CheckTimeGameTest, ComponentThatNeverSawItsSceneLoadSendsNothing) {
    auto& metric = vexa::GameObject::Create("Metric").AddComponent<CheckTimeGame>();
    EXPECT_TRUE(metric.isFirstLoad);
    Open("Game");  // single load: the hub and its metric go before any notification reached it
    // Game has a metric of its own, but Game is not left here, so that one queues nothing either.
    StepSeconds(CheckTimeGame::kFlushDelaySeconds + 0.1, 0.1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(analytics().queued().empty());
}

TEST_F(CheckTimeGameTest, OneHelperSurvivesAndServesEveryScene) {
    Open("Game");
    StepSeconds(1, 0.1);
    // Opening Game again replaces it with a fresh copy, so the first stay of about 1 s ends here
    // and the second begins.
    Open("Game");
    StepSeconds(2, 0.1);
    Open("Hub");
    int helpers = 0;
    // The helper lives in the persistent scene, which loads do not clear; both stays must share
    // one instead of adding a second.
    for (const vexa::GameObject* object : engine().persistentScene().GetRootGameObjects())
        if (object->name() == "CoroutineHandler") ++helpers;
    EXPECT_EQ(helpers, 1);
    StepSeconds(CheckTimeGame::kFlushDelaySeconds + 0.1, 0.1);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(std::get<int32_t>(Sent()[0].params.at("TiempoDelNivel")), 1);
    EXPECT_EQ(std::get<int32_t>(Sent()[1].params.at("TiempoDelNivel")), 2);
}

}  // namespace
}  // namespace pombo
