/*
 * Runs WebRequests against a loopback HTTP server and local files, checking its size caps,
 * redirects, schemes, timeouts and shutdown. A request is started, the service is polled until the
 * request is done, and the outcome is then read from the request object; links that are refused up
 * front are done without a Poll, though their callbacks still wait for one. A table covers the
 * outcomes of GET, with placeholders in its links because ports and paths are known only at run
 * time. The slow route holds its answer until released, which gives the timeout and shutdown tests
 * a transfer that is really in flight.
 */
#include "engine/net/web_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "tests/engine/net/net_test_support.h"

namespace vexa {
namespace {

using nettest::LoopbackServer;
using nettest::PollUntilDone;
using nettest::ScratchDir;
using testing::HasSubstr;
using testing::Not;

// Serves two purposes: it is the expected text when the file is requested directly, and the marker
// that must not show up in the text of a failed request.
constexpr const char* kFileSecret = "local-file-secret";

// The caps sit on either side of the 2000-byte test bodies: too large as text (1000), fine as a
// texture (4000). The one-second timeout is shorter than the roughly five seconds the slow route
// can hold.
WebRequestLimits SmallLimits() {
    WebRequestLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(1000);
    limits.requestTimeout = std::chrono::milliseconds(1000);
    limits.textBodyLimit = 1000;
    limits.textureBodyLimit = 4000;
    return limits;
}

// 600 bytes run through all 256 values twice and then 88 more, so zero bytes, line breaks and
// values above 127 are included and a body cut or converted as text would be noticed.
std::string BinaryBody() {
    std::string body;
    for (int i = 0; i < 600; ++i) body.push_back(static_cast<char>(i % 256));
    return body;
}

class WebRequestTest : public testing::Test {
protected:
    WebRequestTest()
        : secretFile_(scratch_.Write("secret.txt", kFileSecret)),
          server_([this](httplib::Server& s, LoopbackServer& self) { AddRoutes(s, self); }),
          web_(SmallLimits()) {}

    void SetUp() override { ASSERT_GT(server_.port(), 0) << "loopback server did not bind"; }

    // Called from inside the constructor of server_, before web_ exists, so it may rely only on
    // members declared above server_. The handlers themselves run later, on server threads.
    void AddRoutes(httplib::Server& s, LoopbackServer& self) {
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BinaryBody(), "application/octet-stream");
        });
        // set_content announces the length, so the full 2000 is known to the client before the
        // body has arrived.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(2000, 'x'), "text/plain"); });
        // Sends no length up front, so the cap can only be applied by counting. Four chunks of 500
        // go out at offsets 0 to 1500, and the call at offset 2000 ends the body.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 2000) {
                    sink.done();
                    return true;
                }
                const std::string chunk(500, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/redirect-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Tries to lead an HTTP request to a local file. The file exists and can be read, so only
        // the redirect rule stands between the client and its content.
        s.Get("/redirect-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file://" + secretFile_);
        });
        // The number is how many redirects are left: /hop/5 passes through 4, 3, 2, 1 and 0, which
        // is five redirects, and /hop/6 needs one more than the limit.
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) res.set_content("arrived", "text/plain");
            else res.set_redirect("/hop/" + std::to_string(left - 1));
        });
        // Blocks a server thread until the server is released or the hold runs out after about
        // five seconds.
        s.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
            self.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            postedBody_ = req.body;
            postedType_ = req.get_header_value("Content-Type");
            res.set_content("stored", "text/plain");
        });
    }

    std::string Expand(std::string url) const {
        const std::pair<std::string, std::string> holes[] = {
            {"{http}", server_.Url("")},
            {"{port}", std::to_string(server_.port())},
            {"{file}", "file://" + secretFile_},
            {"{bigfile}", "file://" + scratch_.Write("big.txt", std::string(2000, 'z'))},
            {"{missingfile}", "file://" + scratch_.File("not-there.txt")},
            {"{refused}", "http://127.0.0.1:" + std::to_string(nettest::ClosedLoopbackPort())},
        };
        // Replaces the first occurrence of each placeholder only; a link that named the same one
        // twice would keep the second.
        for (const auto& [hole, value] : holes)
            if (const size_t at = url.find(hole); at != std::string::npos) url.replace(at, hole.size(), value);
        return url;
    }

    // Members are destroyed from the bottom up: web_ ends its transfers first, then the server
    // thread is joined, and only then do the mutex, the strings and the folder used by the
    // handlers go away.
    ScratchDir scratch_;
    std::string secretFile_;
    std::mutex mutex_;
    std::string postedBody_;
    std::string postedType_;
    LoopbackServer server_;
    WebRequests web_;
};

// One GET and its outcome. A null expected text skips the text comparison, and a response code of
// 0 means that no HTTP answer was received, as with files, timeouts and refused connections.
struct OutcomeCase {
    const char* name;
    const char* url;
    WebRequestKind kind;
    bool succeeds;
    const char* expected;  // the text on success, a part of the error text on failure
    long responseCode;
};

// A failure keeps the last HTTP status: 200 for a body over the cap, 302 for a redirect not
// followed. The chunked case leaves out the byte count, since it depends on how much had arrived
// when the cap was passed.
const OutcomeCase kOutcomeCases[] = {
    {"TextOk", "{http}/hello", WebRequestKind::Text, true, "hello world", 200},
    {"SchemeIsCaseInsensitive", "HTTP://127.0.0.1:{port}/hello", WebRequestKind::Text, true, "hello world", 200},
    {"NotFound", "{http}/missing", WebRequestKind::Text, false, "HTTP 404", 404},
    {"ServerError", "{http}/broken", WebRequestKind::Text, false, "HTTP 500", 500},
    {"AnnouncedBodyOverTextCap", "{http}/big", WebRequestKind::Text, false, "body too large (2000 bytes > 1000)", 200},
    {"ChunkedBodyOverTextCap", "{http}/big-chunked", WebRequestKind::Text, false, " bytes > 1000)", 200},
    {"TextureCapIsLarger", "{http}/big", WebRequestKind::Texture, true, nullptr, 200},
    {"ChunkedUnderTextureCap", "{http}/big-chunked", WebRequestKind::Texture, true, nullptr, 200},
    {"RedirectFollowed", "{http}/redirect-hello", WebRequestKind::Text, true, "hello world", 200},
    {"FiveRedirectsFollowed", "{http}/hop/5", WebRequestKind::Text, true, "arrived", 200},
    {"SixRedirectsRefused", "{http}/hop/6", WebRequestKind::Text, false, "Maximum (5) redirects followed", 302},
    {"RedirectToFileRefused", "{http}/redirect-file", WebRequestKind::Text, false, "\"file\" not supported", 302},
    {"SlowServerTimesOut", "{http}/slow", WebRequestKind::Text, false, "timed out", 0},
    {"FileRead", "{file}", WebRequestKind::Text, true, kFileSecret, 0},
    {"FileOverTextCap", "{bigfile}", WebRequestKind::Text, false, "body too large (2000 bytes > 1000)", 0},
    {"FileMissing", "{missingfile}", WebRequestKind::Text, false, "Couldn't open file", 0},
    {"ConnectionRefused", "{refused}/hello", WebRequestKind::Text, false, "Couldn't connect to server", 0},
};

TEST_F(WebRequestTest, OutcomesOfGet) {
    for (const auto& c : kOutcomeCases) {
        SCOPED_TRACE(c.name);
        const std::string url = Expand(c.url);
        auto request = web_.Get(url, c.kind);
        ASSERT_TRUE(PollUntilDone(web_, *request));
        EXPECT_EQ(request->succeeded(), c.succeeds) << request->error();
        EXPECT_EQ(request->responseCode(), c.responseCode);
        // The link stays the one that was asked for, even after redirects.
        EXPECT_EQ(request->url(), url);
        if (c.succeeds) {
            EXPECT_EQ(request->error(), "");
            EXPECT_FLOAT_EQ(request->progress(), 1.0f);
            if (c.expected) {
                EXPECT_EQ(request->text(), c.expected);
            }
        } else {
            EXPECT_THAT(request->error(), HasSubstr(c.expected));
            // Checked for each failing case, though it matters most for the redirect to the file:
            // an error must not come with the file's content.
            EXPECT_THAT(request->text(), Not(HasSubstr(kFileSecret)));
        }
    }
    EXPECT_EQ(web_.pendingCount(), 0u);
}

// Both requests are open at once, so polling for the first may finish the second too; the second
// wait then returns straight away.
TEST_F(WebRequestTest, TextureKeepsRawBytesUnderItsOwnCap) {
    auto binary = web_.Get(server_.Url("/binary"), WebRequestKind::Texture);
    auto big = web_.Get(server_.Url("/big"), WebRequestKind::Texture);
    EXPECT_EQ(web_.pendingCount(), 2u);
    ASSERT_TRUE(PollUntilDone(web_, *binary));
    ASSERT_TRUE(PollUntilDone(web_, *big));
    const std::string expected = BinaryBody();
    // Copying char values into uint8_t maps the negative ones back to 128 to 255, so the
    // comparison covers the full byte range.
    EXPECT_EQ(binary->bytes(), std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(big->bytes().size(), 2000u);
    EXPECT_EQ(web_.pendingCount(), 0u);
}

// Besides foreign schemes, the list has links with no scheme, an empty one and "http:" without its
// slashes. There is no Poll here, so the refusal must be complete when Get returns.
TEST_F(WebRequestTest, UnsupportedSchemesFailAtOnce) {
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://example.org/", "javascript:alert(1)", "", "127.0.0.1/hello",
                            "dict://127.0.0.1/", "://nothing", "http:127.0.0.1/hello"}) {
        SCOPED_TRACE(url);
        auto request = web_.Get(url);
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_THAT(request->error(), HasSubstr("unsupported URL"));
    }
}

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
    auto request = web_.Post(server_.Url("/echo"), "line one\nline two\n", "application/x-ndjson");
    ASSERT_TRUE(PollUntilDone(web_, *request));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "stored");
    // The handler stored the body and type on a server thread, so they are read under its mutex.
    std::lock_guard lock(mutex_);
    EXPECT_EQ(postedBody_, "line one\nline two\n");
    EXPECT_EQ(postedType_, "application/x-ndjson");
}

// The line break in the type would end the header and begin a second one, X-Injected. The request
// has to fail before a Poll, with the reason in its error.
TEST_F(WebRequestTest, PostRefusesContentTypeThatWouldAddHeaders) {
    auto request = web_.Post(server_.Url("/echo"), "x", "text/plain\r\nX-Injected: 1");
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_THAT(request->error(), HasSubstr("control characters"));
}

TEST_F(WebRequestTest, CompletionIsPublishedOnlyInsidePollOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    // True only while the main thread is inside Poll, which lets the callbacks check where they
    // were called from.
    bool insidePoll = false;
    int calls = 0;
    auto request = web_.Get(server_.Url("/hello"));
    request->OnComplete([&](WebRequest& done) {
        ++calls;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(insidePoll);
        EXPECT_TRUE(done.isDone());
        EXPECT_EQ(done.text(), "hello world");
    });
    // Sampled just before each Poll, so after the loop it holds the state right before the Poll
    // that ran the callback. Starting at true makes the check below fail if it was not sampled at
    // all.
    bool doneBeforeTheCallbackPoll = true;
    for (int i = 0; i < 2000 && calls == 0; ++i) {
        // Give the worker time to finish; the result must still wait for Poll.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        doneBeforeTheCallbackPoll = request->isDone();
        insidePoll = true;
        web_.Poll();
        insidePoll = false;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(doneBeforeTheCallbackPoll);

    // A callback added once the request is done waits for the next Poll too.
    int lateCalls = 0;
    request->OnComplete([&](WebRequest&) {
        ++lateCalls;
        EXPECT_TRUE(insidePoll);
    });
    EXPECT_EQ(lateCalls, 0);
    // The transfer is long finished, but a callback that has yet to run makes the request count as
    // pending again.
    EXPECT_EQ(web_.pendingCount(), 1u);
    insidePoll = true;
    web_.Poll();
    insidePoll = false;
    EXPECT_EQ(lateCalls, 1);
    // The first callback must not run a second time when the late one is delivered.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(web_.pendingCount(), 0u);
}

TEST_F(WebRequestTest, RefusedRequestRunsItsCallbackInPoll) {
    auto request = web_.Get("ftp://127.0.0.1/file");
    std::string seen;
    // The request has already failed by now. The text staying empty until Poll shows that
    // OnComplete does not call back on the spot.
    request->OnComplete([&](WebRequest& done) { seen = done.error(); });
    EXPECT_EQ(seen, "");
    web_.Poll();
    EXPECT_THAT(seen, HasSubstr("unsupported URL scheme \"ftp\""));
}

TEST_F(WebRequestTest, ShutdownWithAHangingRequestReturnsAndFailsIt) {
    WebRequests web;  // default 30 s timeout: only an abort ends this request before the server does
    auto request = web.Get(server_.Url("/slow"));
    // Waits until the server holds the request; otherwise Shutdown might come before the transfer
    // had reached it and test something easier.
    ASSERT_TRUE(nettest::PollUntil([&] { web.Poll(); }, [&] { return server_.heldRequests() > 0; }));
    web.Shutdown();
    // Had Shutdown waited for the transfer, the server's late answer would have made it succeed.
    server_.Release();
    // Polling still works after Shutdown, so the request settles with the shutdown error instead
    // of staying open.
    ASSERT_TRUE(PollUntilDone(web, *request));
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), WebRequests::kShutdownError);

    // A service that has been shut down refuses new requests at once, even for a route that would
    // answer.
    auto afterwards = web.Get(server_.Url("/hello"));
    EXPECT_TRUE(afterwards->isDone());
    EXPECT_EQ(afterwards->error(), WebRequests::kShutdownError);
    EXPECT_EQ(web.pendingCount(), 0u);
}

// The shared pointer keeps the request alive after its service is gone. The destructor must leave
// it done, with the shutdown error, so that a holder does not wait for a Poll that cannot come.
TEST_F(WebRequestTest, DestroyingTheServiceSettlesItsRequestsWithoutCallbacks) {
    std::shared_ptr<WebRequest> request;
    // Declared outside the inner scope so that it is still valid while the service is being
    // destroyed, which is when an unwanted call would happen.
    bool called = false;
    {
        WebRequests web;
        request = web.Get(server_.Url("/slow"));
        request->OnComplete([&](WebRequest&) { called = true; });
        ASSERT_TRUE(nettest::PollUntil([&] { web.Poll(); }, [&] { return server_.heldRequests() > 0; }));
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebRequests::kShutdownError);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vexa
