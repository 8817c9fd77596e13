// Start-up of the push and social clients against real local services: a mosquitto broker and an HTTP
// endpoint on loopback. Neither blocks the frame; failures are log lines only.
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "services/init_pushline.h"
#include "services/init_sochub.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"
#include "tests/support/mosquitto_broker.h"

namespace pombo {
namespace {

class InitPushlineTest : public testing::AppTest {
protected:
    // The push client must be configured before this call, as the two steps here already let the
    // component start.
    InitPushline& StartScene() {
        engine().CreateEmptyScene("Start");
        auto& init = vexa::GameObject::Create("InitPushline").AddComponent<InitPushline>();
        Step(2);
        return init;
    }
    // Waits on real network traffic: up to 400 rounds of 10 ms, about 4 s plus the steps, with
    // frames of zero length so that game time stands still. The condition is asked once more at
    // the end, so a success in the last round still counts.
    bool SettleFor(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step(1, 0.0);
        }
        return done();
    }
};

TEST_F(InitPushlineTest, ConnectsToTheBrokerAndLogsMessagesButNeverTheToken) {
    testing::MosquittoBroker broker;
    POMBO_REQUIRE_BROKER(broker);
    net.push().Configure({broker.url(), "pombo/push"});
    auto& init = StartScene();
    ASSERT_TRUE(SettleFor([&] { return init.app != nullptr; }));
    EXPECT_TRUE(vexa::Log::Contains("Pushline: ready"));
    EXPECT_TRUE(vexa::Log::Contains("Received Registration Token"));
    EXPECT_FALSE(vexa::Log::Contains(net.push().token())) << "the token identifies the device: never logged";

    // The message is published without the retain flag, so the broker passes it only to clients
    // already subscribed; the pause gives the subscription time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(broker.Publish("pombo/push", R"({"from":"Tintoya","message_id":"promo-7"})"));
    ASSERT_TRUE(SettleFor([] { return vexa::Log::Contains("Message ID: promo-7"); }));
    EXPECT_TRUE(vexa::Log::Contains("Received a new message from: Tintoya"));
}

TEST_F(InitPushlineTest, StaysOffWithoutABrokerAndLogsAFailedCheck) {
    StartScene();
    EXPECT_FALSE(vexa::Log::Contains("Pushline: starting")) << "no broker set: the client stays off";

    // Nothing listens on this port, so the connection is refused and the failure path runs without
    // an outside host.
    net.push().Configure({"mqtt://127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()), "pombo/push"});
    auto& init = StartScene();
    ASSERT_TRUE(SettleFor([] { return vexa::Log::Contains("could not resolve all dependencies", vexa::LogLevel::Error); }));
    // The same field that marks success in the connecting test must stay null after a failure.
    EXPECT_EQ(init.app, nullptr);
}

class InitSochubTest : public testing::AppTest {
protected:
    InitSochubTest()
        : server_([this](httplib::Server& s, vexa::nettest::LoopbackServer&) {
              // Runs on a server thread while the test reads the bodies on its own, hence the lock
              // on both sides.
              s.Post("/activate", [this](const httplib::Request& req, httplib::Response&) {
                  std::lock_guard lock(mutex_);
                  bodies_.push_back(req.body);
              });
          }) {}
    // The engine's web requests go first: a kept-alive connection would hold the server's stop.
    ~InitSochubTest() override { engine_.reset(); }
    size_t received() {
        std::lock_guard lock(mutex_);
        return bodies_.size();
    }
    // Returns void because ASSERT_TRUE needs it. Settling waits for the web request to finish, so
    // the count read afterwards includes it. A failed assertion here leaves this helper but not
    // the calling test.
    void StartScene() {
        engine().CreateEmptyScene("Start");
        vexa::GameObject::Create("InitSochub").AddComponent<InitSochub>();
        Step(2);
        ASSERT_TRUE(Settle());
    }

    // The mutex and the bodies stand before the server so that they are built first and destroyed
    // last; its handler uses both.
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    vexa::nettest::LoopbackServer server_;
};

TEST_F(InitSochubTest, ReportsTheActivationOnceInitialisedAndAgainOnALaterStart) {
    net.social().SetEndpoint(server_.Url("/activate"));
    StartScene();
    ASSERT_EQ(received(), 1u);
    {
        // The lock ends with this block. Held across the next StartScene, it would block the
        // handler and the request could not finish.
        std::lock_guard lock(mutex_);
        EXPECT_EQ(nlohmann::json::parse(bodies_[0])["event"], "activate_app");
    }
    StartScene();  // already initialised: activates at once
    EXPECT_EQ(received(), 2u);
}

TEST_F(InitSochubTest, WithoutAnEndpointLogsThatItFailedToInitialise) {
    StartScene();
    EXPECT_TRUE(vexa::Log::Contains("Failed to Initialize the Sochub SDK"));
    EXPECT_EQ(received(), 0u);
}

TEST_F(InitSochubTest, GamePausesWhileTheNetworkCoversTheApp) {
    net.social().SetEndpoint(server_.Url("/activate"));
    StartScene();
    net.social().SetAppShown(false);
    // Read with no step in between, so the pause must take effect within SetAppShown itself.
    EXPECT_EQ(vexa::Time::timeScale(), 0.f);
    net.social().SetAppShown(true);
    EXPECT_EQ(vexa::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace pombo
