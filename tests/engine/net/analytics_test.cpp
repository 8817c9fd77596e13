/*
 * Drives Analytics through its start, its consent check, its events file and its upload to a
 * collector. Start and consent checks hand back tasks that finish while the test calls Poll on
 * Analytics, so the tests can look at the state between two frames. Events queue up in RecordEvent
 * and leave on Flush, after which the file is read back and compared line by line. Uploads run
 * through a separate WebRequests object, which has to be polled in its own right before a
 * collector's answer can be checked.
 */
#include "engine/net/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "tests/engine/net/net_test_support.h"

namespace vexa {
namespace {

using nettest::LoopbackServer;
using nettest::PollUntil;
using nettest::ReadFile;
using nettest::ScratchDir;
using testing::ElementsAre;
using testing::HasSubstr;

// A newline at the end adds no empty last element: "a\nb\n" and "a\nb" both give two lines, and an
// empty text gives none. The counts below are therefore counts of events.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A failed ASSERT leaves only this helper, which must return void for that reason; the calling
// test carries on after it.
void StartAndWait(Analytics& analytics) {
    auto task = analytics.StartAsync();
    ASSERT_TRUE(PollUntil([&] { analytics.Poll(); }, [&] { return task->isDone(); }));
    ASSERT_FALSE(task->failed()) << task->error();
}

// Follows two overlapping starts frame by frame, then a third one made when the service is already
// up.
TEST(AnalyticsStart, SecondStartJoinsThePendingOneAndLaterStartsFinishAtOnce) {
    Analytics analytics;
    auto first = analytics.StartAsync("production");
    EXPECT_FALSE(first->isDone());
    analytics.Poll();
    EXPECT_FALSE(first->isDone()) << "the first start should take more than one frame";

    auto second = analytics.StartAsync();
    EXPECT_FALSE(second->isDone());
    // Counts from 1 because Poll ran once above. The bound of 100 turns a start that hangs into a
    // failed check below instead of an endless loop.
    int polls = 1;
    while (!first->isDone() && polls < 100) {
        analytics.Poll();
        ++polls;
        // Compared after each Poll, so both tasks have to finish in the same frame; a second task
        // that settles one Poll later fails here.
        EXPECT_EQ(first->isDone(), second->isDone());
    }
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(first->failed());
    EXPECT_FALSE(second->failed());
    EXPECT_TRUE(analytics.isStarted());
    // The joining start passed no environment, so this also shows that it did not replace the name
    // given by the first.
    EXPECT_EQ(analytics.environmentName(), std::optional<std::string>("production"));

    // No Poll runs between this call and the check: once started, the task comes back already done
    // and leaves nothing pending.
    auto third = analytics.StartAsync();
    EXPECT_TRUE(third->isDone());
    EXPECT_FALSE(third->failed());
    EXPECT_EQ(analytics.pendingCount(), 0u);
}

TEST(AnalyticsStart, FailedStartReportsItsErrorAndCanBeRetried) {
    Analytics analytics;
    analytics.SetStartFailure("service unreachable");
    auto failed = analytics.StartAsync();
    ASSERT_TRUE(PollUntil([&] { analytics.Poll(); }, [&] { return failed->isDone(); }));
    EXPECT_TRUE(failed->failed());
    EXPECT_EQ(failed->error(), "service unreachable");
    EXPECT_FALSE(analytics.isStarted());

    // The failure is cleared before the retry, so the same object can go from a failed start to a
    // working one.
    analytics.SetStartFailure(std::nullopt);
    auto retried = analytics.StartAsync();
    EXPECT_FALSE(retried->isDone()) << "a failed start must not count as started";
    ASSERT_TRUE(PollUntil([&] { analytics.Poll(); }, [&] { return retried->isDone(); }));
    EXPECT_FALSE(retried->failed());
    EXPECT_TRUE(analytics.isStarted());
}

// One answer of the consent service. When failure has a value, the check is expected to fail
// whatever the required list holds.
struct ConsentCase {
    const char* name;
    std::vector<std::string> required;
    std::optional<std::string> failure;
};

TEST(AnalyticsConsent, CheckAnswersWithTheSetListOrFailure) {
    const ConsentCase cases[] = {
        {"SeveralInOrder", {"gdpr", "pipl"}, std::nullopt},
        {"Empty", {}, std::nullopt},
        {"Failure", {"pipl"}, "consent service down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Analytics analytics;
        // A check made before the start fails with an error of its own, so each case starts its
        // own Analytics first.
        StartAndWait(analytics);
        analytics.SetRequiredConsents(c.required);
        analytics.SetConsentCheckFailure(c.failure);
        auto check = analytics.CheckForRequiredConsents();
        EXPECT_FALSE(check->isDone());
        // The start has already settled, so the one pending item is the check itself, still
        // waiting for a Poll.
        EXPECT_EQ(analytics.pendingCount(), 1u);
        ASSERT_TRUE(PollUntil([&] { analytics.Poll(); }, [&] { return check->isDone(); }));
        EXPECT_EQ(check->failed(), c.failure.has_value());
        // The failure case also sets {"pipl"} as required, so an empty list here shows that the
        // error hides the configured consents.
        if (c.failure) {
            EXPECT_EQ(check->error(), *c.failure);
            EXPECT_TRUE(check->consents().empty());
        } else {
            EXPECT_EQ(check->consents(), c.required);
        }
    }
}

// The list is filled in on purpose: the failure must come from the missing start and not from
// having nothing to report. It arrives through the task, like other failures.
TEST(AnalyticsConsent, CheckBeforeStartFails) {
    Analytics analytics;
    analytics.SetRequiredConsents({"pipl"});
    auto check = analytics.CheckForRequiredConsents();
    ASSERT_TRUE(PollUntil([&] { analytics.Poll(); }, [&] { return check->isDone(); }));
    EXPECT_TRUE(check->failed());
    EXPECT_THAT(check->error(), HasSubstr("not started"));
}

// Neither a start nor a Poll is needed, as the answers are readable straight after the calls.
// "pipl" goes from false to true, and "other" keeps its own value.
TEST(AnalyticsConsent, OptInConsentIsRecordedLastAnswerWins) {
    Analytics analytics;
    analytics.ProvideOptInConsent("pipl", false);
    analytics.ProvideOptInConsent("pipl", true);
    analytics.ProvideOptInConsent("other", false);
    EXPECT_EQ(analytics.optInConsents(), (std::map<std::string, bool>{{"other", false}, {"pipl", true}}));
}

// Events are tested without starting the service. The scratch folder is declared first because the
// file path is built from it, and because it must outlive the Analytics object that uses that
// path.
class AnalyticsEventsTest : public testing::Test {
protected:
    AnalyticsEventsTest() : eventsFile_(scratch_.File("events.jsonl")) { analytics_.SetEventsFile(eventsFile_); }

    ScratchDir scratch_;
    std::string eventsFile_;
    Analytics analytics_;
};

TEST_F(AnalyticsEventsTest, RecordWithoutFlushWritesNothing) {
    analytics_.RecordEvent("MenuEvent", {{"Button", "Play"}});
    EXPECT_EQ(analytics_.queued().size(), 1u);
    EXPECT_TRUE(analytics_.sent().empty());
    // ReadFile gives an empty string for a missing file as well, so this holds whether or not the
    // file has been created.
    EXPECT_EQ(ReadFile(eventsFile_), "");
}

TEST_F(AnalyticsEventsTest, FlushAppendsTypedJsonLines) {
    // The parameters are given out of order on purpose; the expected line has them sorted by key,
    // from count to text.
    analytics_.RecordEvent("First", {{"text", "abc"}, {"flag", true}, {"count", int32_t{-7}}, {"seconds", 1.5f}});
    analytics_.RecordEvent("Second", {{"tenth", 0.1f}, {"max", std::numeric_limits<int32_t>::max()}});
    analytics_.Flush();
    const std::string afterFirstFlush = ReadFile(eventsFile_);
    analytics_.RecordEvent("Third", {{"whole", 2.0f}});
    analytics_.Flush();
    const std::string content = ReadFile(eventsFile_);

    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test: the second flush must leave the earlier bytes as they were.
    EXPECT_EQ(content.rfind(afterFirstFlush, 0), 0u) << "a flush must append";
    const auto lines = Lines(content);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"name":"First","params":{"count":-7,"flag":true,"seconds":1.5,"text":"abc"}})");
    // 0.1f widened to double would print as 0.10000000149011612, so the short 0.1 shows that
    // floats are written with float precision.
    EXPECT_EQ(lines[1], R"({"name":"Second","params":{"max":2147483647,"tenth":0.1}})");

    const auto first = nlohmann::json::parse(lines[0])["params"];
    EXPECT_TRUE(first["text"].is_string());
    EXPECT_TRUE(first["flag"].is_boolean());
    EXPECT_TRUE(first["count"].is_number_integer());
    EXPECT_TRUE(first["seconds"].is_number_float());
    const auto third = nlohmann::json::parse(lines[2])["params"];
    // Had 2.0f been written as "2", the parser would read an integer and the parameter would
    // change type from one event to the next.
    EXPECT_TRUE(third["whole"].is_number_float()) << "a whole float stays a float: " << lines[2];
    EXPECT_DOUBLE_EQ(third["whole"].get<double>(), 2.0);

    // The queue is emptied by a flush while the sent list grows across flushes: two events from
    // the first and one from the second.
    EXPECT_TRUE(analytics_.queued().empty());
    ASSERT_EQ(analytics_.sent().size(), 3u);
    EXPECT_EQ(analytics_.sent()[0].name, "First");
    EXPECT_EQ(analytics_.sent()[2].name, "Third");
}

// The bytes ff and fe cannot occur in UTF-8, and JSON has no NaN. The line must still parse, with
// the readable rest of the text kept and NaN turned into null.
TEST_F(AnalyticsEventsTest, BadTextStillWritesAValidLine) {
    analytics_.RecordEvent("Odd\"Name", {{"broken", std::string("\xff\xfe ok")}, {"nan", std::numeric_limits<float>::quiet_NaN()}});
    analytics_.Flush();
    const auto lines = Lines(ReadFile(eventsFile_));
    ASSERT_EQ(lines.size(), 1u);
    const auto parsed = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(parsed["name"], "Odd\"Name");
    EXPECT_THAT(parsed["params"]["broken"].get<std::string>(), HasSubstr(" ok"));
    EXPECT_TRUE(parsed["params"]["nan"].is_null());
}

TEST_F(AnalyticsEventsTest, UnwritableFileIsLoggedNotThrown) {
    // The log is shared by the whole process, so it is cleared first; otherwise an older message
    // could satisfy the check below.
    Log::Clear();
    analytics_.SetEventsFile(scratch_.File("no-such-folder/events.jsonl"));
    analytics_.RecordEvent("Lost", {{"a", true}});
    analytics_.Flush();
    EXPECT_TRUE(Log::Contains("cannot open events file", LogLevel::Error));
    // The queue is emptied even though the file could not be opened, so these events do not wait
    // for a later flush.
    EXPECT_TRUE(analytics_.queued().empty());
}

// Adds a loopback collector and an Analytics that can upload. Its analytics_ hides the member of
// the same name in the base fixture, and the tests below use this one.
class AnalyticsCollectorTest : public AnalyticsEventsTest {
protected:
    AnalyticsCollectorTest()
        : server_([this](httplib::Server& s, LoopbackServer&) {
              // Runs on a server thread, hence the lock. Bodies are appended, so the test does not
              // depend on how many posts the events are split into.
              s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(mutex_);
                  received_ += req.body;
                  contentType_ = req.get_header_value("Content-Type");
              });
              s.Post("/reject", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
          }),
          analytics_(&web_) {
        // The base constructor set the path on its own analytics_, not on this one, so it has to
        // be set again.
        analytics_.SetEventsFile(eventsFile_);
    }

    void SetUp() override { ASSERT_GT(server_.port(), 0); }

    // Polls web_ rather than analytics_, because the upload is what is still open after Flush.
    // Once nothing is pending, the collector has answered or the failure has been handled.
    void FlushTwoEvents() {
        analytics_.RecordEvent("A", {{"n", int32_t{1}}});
        analytics_.RecordEvent("B", {{"s", "two"}});
        analytics_.Flush();
        ASSERT_TRUE(PollUntil([&] { web_.Poll(); }, [&] { return web_.pendingCount() == 0; }));
    }

    // The order matters: the server comes after the fields its handlers write, so its thread is
    // joined before they go, and web_ comes before the analytics_ that points to it.
    std::mutex mutex_;
    std::string received_;
    std::string contentType_;
    LoopbackServer server_;
    WebRequests web_;
    Analytics analytics_;
};

TEST_F(AnalyticsCollectorTest, CollectorReceivesTheFileLinesEachWithItsOwnId) {
    analytics_.SetCollectorUrl(server_.Url("/collect"));
    FlushTwoEvents();
    const auto fileLines = Lines(ReadFile(eventsFile_));
    EXPECT_THAT(fileLines, ElementsAre(HasSubstr("\"A\""), HasSubstr("\"B\"")));
    // The fields were written on a server thread, so they are read under the same mutex.
    std::lock_guard lock(mutex_);
    const auto sentLines = Lines(received_);
    ASSERT_EQ(sentLines.size(), fileLines.size());
    std::set<std::string> ids;
    for (size_t i = 0; i < sentLines.size(); ++i) {
        auto sent = nlohmann::json::parse(sentLines[i]);
        ids.insert(sent["id"].get<std::string>());
        // The id is sent to the collector but is not in the file, so it is taken out before the
        // two lines are compared as JSON.
        sent.erase("id");
        EXPECT_EQ(sent, nlohmann::json::parse(fileLines[i]));
    }
    EXPECT_EQ(ids.size(), 2u) << "every event has its own id";
    EXPECT_EQ(contentType_, AnalyticsSink::kCollectorContentType);
}

TEST_F(AnalyticsCollectorTest, FailingCollectorWarnsAndKeepsTheFile) {
    // Two ways to fail: a server that answers 503 and a port where nobody listens. Both must end
    // in the same warning.
    const std::string collectors[] = {
        server_.Url("/reject"),
        "http://127.0.0.1:" + std::to_string(nettest::ClosedLoopbackPort()) + "/collect",
    };
    for (const auto& url : collectors) {
        SCOPED_TRACE(url);
        Log::Clear();
        // Flushes append, so without this the second pass would find four lines instead of two.
        std::filesystem::remove(eventsFile_);
        analytics_.SetCollectorUrl(url);
        FlushTwoEvents();
        EXPECT_EQ(Lines(ReadFile(eventsFile_)).size(), 2u);
        EXPECT_TRUE(Log::Contains("analytics collector " + url + " failed for 2 events", LogLevel::Warning));
    }
}

}  // namespace
}  // namespace vexa
