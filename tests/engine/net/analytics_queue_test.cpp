// The collector's durable queue: nothing acknowledged is lost, nothing accepted is sent again, the
// bound drops the oldest, and a kill at any moment neither loses nor doubles an event.
#include "engine/net/analytics_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "engine/core/log.h"
#include "engine/net/analytics.h"
#include "engine/net/web_request.h"
#include "tests/engine/net/net_test_support.h"

namespace vexa {
namespace {

using nettest::LoopbackServer;
using nettest::PollUntil;
using nettest::ScratchDir;

// A collector that answers 503 while down and keeps every event it accepted by id, as a collector that
// deduplicates would; it also counts ids it was sent again after accepting them.
class Collector {
public:
    Collector()
        : server_([this](httplib::Server& s, LoopbackServer&) {
              s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) { Receive(req, res); });
          }) {}

    std::string url() const { return server_.Url("/collect"); }
    // Switches between accepting and refusing with 503; it may be called while requests are
    // arriving, hence the lock.
    void SetUp(bool up) {
        std::lock_guard lock(mutex_);
        up_ = up;
    }
    // Event number ("n") of every accepted id.
    std::map<std::string, int> accepted() const {
        // Returns a copy made under the lock, so a test can look through it while the server goes
        // on receiving.
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    std::vector<int> acceptedInOrder() const {
        std::lock_guard lock(mutex_);
        return order_;
    }
    int resentAfterAccepted() const {
        std::lock_guard lock(mutex_);
        return resent_;
    }

private:
    // Refusal covers the whole body, so no event of a refused batch is recorded. An accepted body
    // carries one JSON event per line, and the status is left alone, which httplib answers as 200.
    void Receive(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        if (!up_) {
            res.status = 503;
            return;
        }
        std::istringstream in(req.body);
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            const std::string id = event["id"];
            const int n = event["params"]["n"];
            // emplace fails when the id is already known: the event counts as resent and keeps its
            // first place, so order_ lists each id once, in order of first arrival.
            if (!accepted_.emplace(id, n).second) ++resent_;
            else order_.push_back(n);
        }
    }

    // Guards all the state below, which the request handler writes while the test reads it;
    // mutable because the const getters lock it too.
    mutable std::mutex mutex_;
    bool up_ = true;
    std::map<std::string, int> accepted_;
    std::vector<int> order_;
    int resent_ = 0;
    // Must stay the last member. Its handler uses the mutex and containers above, so they have to
    // be constructed before the server starts and outlive it on destruction.
    LoopbackServer server_;
};

class AnalyticsQueueTest : public testing::Test {
protected:
    AnalyticsQueueTest() : analytics_(&web_) {
        Log::Clear();
        Log::ToStderr(false);
    }
    // The stderr setting is global to the log, so it is switched back on for whatever test runs
    // next.
    ~AnalyticsQueueTest() override { Log::ToStderr(true); }

    // The queue gets a clock that reads now_, which lets the tests move through retry waits
    // without sleeping. An ASSERT in a helper like this one leaves only the helper; the calling
    // test carries on.
    void UseQueue(size_t maxEvents = AnalyticsQueue::kDefaultMaxEvents) {
        analytics_.SetCollectorUrl(collector_.url());
        ASSERT_TRUE(analytics_.SetQueueFile(scratch_.File("queue.sqlite"), maxEvents, [this] { return now_; }));
    }
    // Numbers run from `from` to `from + count - 1` and share one Flush, so Send(3, 2) records 3
    // and 4 and has them queued on return.
    void Send(int from, int count) {
        for (int n = from; n < from + count; ++n) analytics_.RecordEvent("Tap", {{"n", int32_t{n}}});
        analytics_.Flush();
    }
    // One try at sending, the test's clock standing still: polls until its answer has been taken in.
    void Drain() {
        // The first Poll starts an upload if one is due. The loop then moves the request along and
        // hands over the answer. If the uploader is still waiting to retry, nothing starts and
        // this returns at once.
        analytics_.Poll();
        ASSERT_TRUE(PollUntil([&] { web_.Poll(); analytics_.Poll(); },
                              [&] { return !analytics_.sink().uploader()->sending(); }));
    }
    void DrainUntilEmpty() {
        ASSERT_TRUE(PollUntil(
            [&] {
                // Jumps by the longest possible wait on each pass, so no back-off can hold up the
                // next try.
                now_ += AnalyticsUploader::kMaxRetrySeconds;
                analytics_.Poll();
                web_.Poll();
            },
            [&] { return analytics_.sink().queue()->size() == 0 && !analytics_.sink().uploader()->sending(); }));
    }

    // Order matters: members are destroyed in reverse, so analytics_ goes before the web_ it
    // points to, and the scratch folder with the queue file goes last.
    ScratchDir scratch_;
    Collector collector_;
    WebRequests web_;
    Analytics analytics_;
    double now_ = 1000;
};

TEST_F(AnalyticsQueueTest, CollectorDownThenUpReceivesEverythingOnceInOrder) {
    UseQueue();
    collector_.SetUp(false);
    Send(0, 3);
    EXPECT_EQ(analytics_.sink().queue()->size(), 3u) << "queued before the flush returned";
    Drain();
    // The clock has not moved since the refusal, so this second call sends nothing. That is why
    // one more try below makes two failures in a row and not three.
    Drain();
    EXPECT_EQ(analytics_.sink().queue()->size(), 3u) << "a refused batch stays queued";
    EXPECT_TRUE(Log::Contains("they stay queued, next try in 1 s", LogLevel::Warning));

    // Backing off: nothing is sent before the wait is over, and the wait doubles.
    Send(3, 2);
    analytics_.Poll();
    EXPECT_FALSE(analytics_.sink().uploader()->sending());
    // Exactly the 1 s wait announced above. The second refusal then sets the next try 2 s ahead.
    now_ += 1.0;
    Drain();
    EXPECT_EQ(analytics_.sink().uploader()->failuresInARow(), 2);
    EXPECT_DOUBLE_EQ(analytics_.sink().uploader()->nextAttemptAt(), now_ + 2.0);

    collector_.SetUp(true);
    DrainUntilEmpty();
    EXPECT_THAT(collector_.acceptedInOrder(), testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(collector_.resentAfterAccepted(), 0);
    EXPECT_EQ(analytics_.sink().uploader()->failuresInARow(), 0);
}

TEST_F(AnalyticsQueueTest, LargeBacklogGoesOutInBatches) {
    UseQueue();
    collector_.SetUp(false);
    Send(0, 250);
    Drain();
    collector_.SetUp(true);
    DrainUntilEmpty();
    // The map is keyed by id, so 250 entries mean 250 distinct events. The test checks totals and
    // resends, not the size of a batch.
    EXPECT_EQ(collector_.accepted().size(), 250u);
    EXPECT_EQ(collector_.resentAfterAccepted(), 0);
}

TEST_F(AnalyticsQueueTest, EventsLeftByAnEarlierRunAreSent) {
    const std::string file = scratch_.File("queue.sqlite");
    {
        // The inner scope closes this queue before UseQueue opens the same file, as the end of an
        // earlier run would.
        auto queue = AnalyticsQueue::Open(file);
        ASSERT_TRUE(queue);
        ASSERT_TRUE(queue->Append({{0, "a1", R"({"id":"a1","name":"Old","params":{"n":7}})"}}));
    }
    UseQueue();
    DrainUntilEmpty();
    EXPECT_THAT(collector_.acceptedInOrder(), testing::ElementsAre(7));
}

TEST_F(AnalyticsQueueTest, BoundDropsTheOldestAndSaysHowMany) {
    UseQueue(5);
    collector_.SetUp(false);
    // Four and four make eight events for five places: 0, 1 and 2 go, and 3 to 7 remain.
    Send(0, 4);
    Send(4, 4);
    EXPECT_EQ(analytics_.sink().queue()->size(), 5u);
    EXPECT_EQ(analytics_.sink().queue()->dropped(), 3u);
    EXPECT_TRUE(Log::Contains("event queue full (5 events): dropped the 3 oldest", LogLevel::Warning));
    Drain();
    collector_.SetUp(true);
    DrainUntilEmpty();
    EXPECT_THAT(collector_.acceptedInOrder(), testing::ElementsAre(3, 4, 5, 6, 7));
}

TEST_F(AnalyticsQueueTest, EveryEventGetsItsOwnIdAlsoInAForkedProcess) {
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) ids.insert(NewAnalyticsEventId());
    EXPECT_EQ(ids.size(), 1000u);
    EXPECT_EQ(ids.begin()->size(), 32u);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The child starts with a copy of the parent's memory, including any generator state the first
    // 1000 ids left behind. An id source that does not notice the fork would give both processes
    // the same next id.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it neither runs on into the rest of the test nor destroys
    // the fixture it inherited.
    if (child == 0) {
        const std::string id = NewAnalyticsEventId();
        ::_exit(::write(fds[1], id.data(), id.size()) == static_cast<ssize_t>(id.size()) ? 0 : 1);
    }
    ::waitpid(child, nullptr, 0);
    char childId[32];
    ASSERT_EQ(::read(fds[0], childId, sizeof childId), static_cast<ssize_t>(sizeof childId));
    ::close(fds[0]);
    ::close(fds[1]);
    // Drawn after the fork, so it is the parent's counterpart to the child's id and the one most
    // likely to collide with it.
    const std::string parentNext = NewAnalyticsEventId();
    EXPECT_NE(std::string(childId, sizeof childId), parentNext) << "the child repeated its parent's sequence";
    EXPECT_EQ(ids.count(std::string(childId, sizeof childId)), 0u);
}

TEST_F(AnalyticsQueueTest, UnopenableQueueStillFeedsTheCollectorOnce) {
    analytics_.SetCollectorUrl(collector_.url());
    EXPECT_FALSE(analytics_.SetQueueFile(scratch_.File("no-such-folder/queue.sqlite")));
    EXPECT_TRUE(Log::Contains("cannot open the event queue", LogLevel::Error));
    Send(0, 2);
    // With no queue there is nothing for the uploader to take, so polling the web requests alone
    // must deliver the events.
    ASSERT_TRUE(PollUntil([&] { web_.Poll(); }, [&] { return web_.pendingCount() == 0; }));
    EXPECT_EQ(collector_.accepted().size(), 2u);
}

// A child process records and flushes numbered events and reports each number on a pipe once its flush
// has returned (acknowledged), sending to the collector as it goes; it is killed at a random moment.
// After each kill the next child goes on from the same queue file.
int RunWriterUntilKilled(const std::string& queueFile, const std::string& url, int firstNumber, int writeFd) {
    Log::ToStderr(false);
    WebRequests web;
    // Built afresh in the child instead of using the fixture's objects copied by fork. No clock is
    // passed, so the queue uses its default one.
    Analytics analytics(&web);
    analytics.SetCollectorUrl(url);
    // Return values 3 and 4 become the child's exit status and show up in the parent's message,
    // telling a failed open from a failed pipe write.
    if (!analytics.SetQueueFile(queueFile)) return 3;
    for (int n = firstNumber;; ++n) {
        analytics.RecordEvent("Tap", {{"n", int32_t{n}}});
        // The flush must come before the pipe write: a number is reported only once its event
        // should survive a kill. The other way round, a kill in between would look like a lost
        // event.
        analytics.Flush();
        if (::write(writeFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return 4;
        analytics.Poll();
        web.Poll();
    }
}

TEST_F(AnalyticsQueueTest, KilledWhileWritingAndSendingLosesNothingAndDoublesNothing) {
    const std::string queueFile = scratch_.File("killed.sqlite");
    // A fixed seed gives the same delays on each run, though where a kill lands in the writer's
    // work still varies.
    std::mt19937 random(20261225);
    std::set<int> acknowledged;
    constexpr int kKills = 12;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The collector stays in the parent, so it outlives each killed writer and remembers what
        // the earlier ones delivered.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Each writer numbers from its own base: an event written but not acknowledged before the
            // kill must not share a number with the next writer's.
            ::_exit(RunWriterUntilKilled(queueFile, collector_.url(), round * 1000000, fds[1]));
        }
        ::close(fds[1]);
        // Between 20 and 139 ms. The parent closed its write end first; if it kept that open, the
        // read loop below would wait for ever instead of seeing the end of the pipe.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 120));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A writer that returned by itself was not killed by a signal, and the round would then
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        // What the writer put in the pipe stays readable after its death, and the loop ends when a
        // read no longer yields a whole int.
        for (int n; ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) acknowledged.insert(n);
        ::close(fds[0]);
    }
    // Guards against an empty pass: with hardly any acknowledged events the checks below would
    // succeed without testing much.
    ASSERT_GT(acknowledged.size(), static_cast<size_t>(kKills)) << "the writers hardly wrote";

    // A last run sends what is left.
    analytics_.SetCollectorUrl(collector_.url());
    ASSERT_TRUE(analytics_.SetQueueFile(queueFile, AnalyticsQueue::kDefaultMaxEvents, [this] { return now_; }));
    DrainUntilEmpty();

    // Counts ids per event number. A number with no id is a lost event, and one with two ids was
    // recorded twice. A resend under the same id does not show here, since accepted() holds each
    // id once.
    std::map<int, int> idsPerNumber;
    for (const auto& [id, n] : collector_.accepted()) ++idsPerNumber[n];
    for (int n : acknowledged) {
        ASSERT_TRUE(idsPerNumber.count(n)) << "acknowledged event " << n << " was lost";
        EXPECT_EQ(idsPerNumber[n], 1) << "event " << n << " reached the collector under two ids";
    }
    // Resends are printed, not asserted: a kill after the collector accepted a batch but before
    // the queue recorded it leads to a repeat under the same ids, which the collector can drop.
    std::cout << "kills survived: " << kKills << ", acknowledged events: " << acknowledged.size()
              << ", sent again after acceptance (deduplicated): " << collector_.resentAfterAccepted() << "\n";
}

}  // namespace
}  // namespace vexa
