/*
 * Feeds a PictureQueue from a local HTTP server and checks what its callback receives. Adding a
 * picture may open a request, and polling the shared WebRequests completes requests and lets
 * waiting ones start. The parameterised test checks order, time-outs and the limit on open
 * requests, and the lifetime test checks that a destroyed queue calls nobody back.
 */
#include "hub/picture_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/net/web_request.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using vexa::nettest::LoopbackServer;

// Serves /ok/N at once and holds /silent/N until released.
class PictureServer {
public:
    PictureServer()
        : server_([](httplib::Server& s, LoopbackServer& self) {
              // The first group is the kind of answer, the second the number. The number comes
              // back in the body, so an answer can be matched to its path.
              s.Get(R"(/(ok|silent)/(\d+))", [&self](const httplib::Request& req, httplib::Response& res) {
                  // Blocks this handler, so the client sees no answer and its own 400 ms limit has
                  // to end the request.
                  if (req.matches[1] == "silent") self.HoldUntilReleased();
                  res.set_content("picture " + std::string(req.matches[2]), "image/png");
              });
          }) {}
    std::string Url(const std::string& path) const { return server_.Url(path); }

private:
    LoopbackServer server_;
};

struct QueueCase {
    const char* name;
    std::vector<std::string> paths;
    int parallel;
};
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name << ": " << c.paths.size() << " pictures, " << c.parallel << " at a time"; }

class PictureQueueTest : public testing::TestWithParam<QueueCase> {};

TEST_P(PictureQueueTest, EveryPictureArrivesInItsPlaceAFewAtATime) {
    const auto& c = GetParam();
    // The server, the requests and the map are declared before the queue so that they outlive it,
    // as the callback writes to the map by reference.
    PictureServer server;
    vexa::WebRequests web;
    std::map<size_t, std::string> arrived;  // index -> body, or "!" for a failure
    PictureQueue queue(
        web, [&](size_t index, vexa::WebRequest& r) { arrived[index] = r.succeeded() ? r.text() : "!"; }, c.parallel,
        std::chrono::milliseconds(400));
    // The engine's own count of open requests, never more than the queue's slots.
    size_t mostOpen = 0;
    for (const auto& p : c.paths) {
        queue.Add(server.Url(p));
        mostOpen = std::max(mostOpen, web.pendingCount());
    }
    ASSERT_TRUE(vexa::nettest::PollUntil(
        [&] {
            web.Poll();
            // Sampled after each poll too, since a finished request can make room for the next
            // one.
            mostOpen = std::max(mostOpen, web.pendingCount());
        },
        [&] { return queue.done(); }));
    // Checked first, because reading a missing index with [] below would insert an empty entry.
    ASSERT_EQ(arrived.size(), c.paths.size());
    for (size_t i = 0; i < c.paths.size(); ++i) {
        const std::string& p = c.paths[i];
        if (p.rfind("/silent/", 0) == 0) {
            EXPECT_EQ(arrived[i], "!") << p;  // timed out on its own
        } else {
            EXPECT_EQ(arrived[i], "picture " + p.substr(p.find_last_of('/') + 1)) << p;
        }
    }
    EXPECT_LE(mostOpen, static_cast<size_t>(c.parallel));
    // With enough pictures the limit must also be reached, so a queue that loads one by one would
    // fail here. The empty list skips this.
    if (c.paths.size() >= static_cast<size_t>(c.parallel)) EXPECT_EQ(mostOpen, static_cast<size_t>(c.parallel));
}

// In FiveSilentFirst the silent paths fill all four slots, so /ok/5 and /ok/6 can arrive only if
// time-outs free them.
INSTANTIATE_TEST_SUITE_P(
    Lists, PictureQueueTest,
    testing::Values(QueueCase{"AllAnswer", {"/ok/0", "/ok/1", "/ok/2", "/ok/3", "/ok/4", "/ok/5", "/ok/6", "/ok/7", "/ok/8"}, 4},
                    QueueCase{"FiveSilentFirst", {"/silent/0", "/silent/1", "/silent/2", "/silent/3", "/silent/4", "/ok/5", "/ok/6"}, 4},
                    QueueCase{"SilentAmongThem", {"/ok/0", "/silent/1", "/ok/2", "/silent/3", "/ok/4"}, 2},
                    QueueCase{"OneAtATime", {"/ok/0", "/silent/1", "/ok/2"}, 1}, QueueCase{"Empty", {}, 4}),
    vexa::testing::ByName());

TEST(PictureQueueLifetimeTest, AnswersAfterTheQueueIsGoneAreDropped) {
    PictureServer server;
    vexa::WebRequests web;
    int arrived = 0;
    {
        // The queue dies at the end of this block, before the first Poll, so no answer can have
        // been delivered while it lived.
        PictureQueue queue(web, [&](size_t, vexa::WebRequest&) { ++arrived; });
        for (int i = 0; i < 6; ++i) queue.Add(server.Url("/ok/" + std::to_string(i)));
    }
    // Polls until no request is open, which gives late answers their chance to reach the callback.
    vexa::nettest::PollUntil([&] { web.Poll(); }, [&] { return web.pendingCount() == 0; });
    EXPECT_EQ(arrived, 0);
}

}  // namespace
}  // namespace pombo
