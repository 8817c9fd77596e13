// The push client against a real mosquitto broker on loopback: the dependency check is a connect with
// its status, the token arrives once connected, messages arrive with their sender and id on the main
// thread, and a bad or silent broker fails the check without blocking.
#include "engine/net/push_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/net/net_test_support.h"
#include "tests/support/case_names.h"
#include "tests/support/mosquitto_broker.h"

namespace vexa {
namespace {

using nettest::PollUntil;
using pombo::testing::MosquittoBroker;

// One link and what parsing it should give. Host and port are compared for valid links only; in
// the other rows they are filler.
struct BrokerUrlCase {
    const char* name;
    const char* url;
    bool valid;
    const char* host;
    int port;
};
// GoogleTest finds this through the type's namespace and uses it to name the case in failure
// messages, instead of dumping the struct's bytes.
void PrintTo(const BrokerUrlCase& c, std::ostream* os) { *os << c.name << ": \"" << c.url << "\""; }

class PushBrokerUrl : public ::testing::TestWithParam<BrokerUrlCase> {};

TEST_P(PushBrokerUrl, ParsesOnlyMqttLinksWithAHostAndAPortInRange) {
    const auto& c = GetParam();
    const auto parsed = ParseBrokerUrl(c.url);
    // Must stop the test on a mismatch: the lines below dereference the result, which is allowed
    // only when it holds a value.
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!c.valid) return;
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port, c.port);
}

// Covers the edges of the format: no port means 1883, a final slash is dropped, 70000 is above the
// highest port 65535, and "12ab" must not be read as 12.
const BrokerUrlCase kBrokerUrls[] = {
    {"HostAndPort", "mqtt://127.0.0.1:1884", true, "127.0.0.1", 1884},
    {"DefaultPort", "mqtt://broker.local", true, "broker.local", 1883},
    {"TrailingSlash", "mqtt://broker.local:99/", true, "broker.local", 99},
    {"WrongScheme", "http://127.0.0.1:1883", false, "", 0},
    {"NoHost", "mqtt://:1883", false, "", 0},
    {"PortTooLarge", "mqtt://host:70000", false, "", 0},
    {"PortNotANumber", "mqtt://host:12ab", false, "", 0},
    {"PathOrUserPart", "mqtt://user@host:1883", false, "", 0},
    {"Empty", "", false, "", 0},
};
INSTANTIATE_TEST_SUITE_P(Urls, PushBrokerUrl, ::testing::ValuesIn(kBrokerUrls),
                         vexa::testing::ByName());

// Polls the client itself, since the check finishes inside Poll. Gives false after about ten
// seconds, so a stuck check fails the test instead of hanging it.
bool WaitForCheck(PushClient& client, const std::shared_ptr<PushDependencyTask>& check) {
    return PollUntil([&] { client.Poll(); }, [&] { return check->isDone(); });
}

TEST(PushClient, ConnectsReceivesItsTokenAndMessagesWithSenderAndId) {
    MosquittoBroker broker;
    POMBO_REQUIRE_BROKER(broker);
    PushClient client;
    // The second value is the topic; it must be the same one the broker publishes to below.
    client.Configure({broker.url(), "pombo/test"});
    std::vector<std::string> tokens;
    std::vector<PushMessage> messages;
    // Both handlers are in place before the check begins, because the token is expected by the
    // time the check is done.
    client.AddTokenReceivedHandler([&](const std::string& token) { tokens.push_back(token); });
    client.AddMessageReceivedHandler([&](const PushMessage& message) { messages.push_back(message); });

    auto check = client.CheckAndFixDependenciesAsync();
    EXPECT_FALSE(check->isDone()) << "the check answers in a later Poll, never inside the call";
    ASSERT_TRUE(WaitForCheck(client, check));
    EXPECT_EQ(check->status(), 0);
    EXPECT_TRUE(client.connected());
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0], client.token());
    EXPECT_EQ(client.token().size(), 32u);

    // The subscription is made as the connection is acknowledged; give the broker a moment to hold it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The two payloads take different paths: the JSON one carries its own sender and id, while the
    // plain one gets its topic as sender and an id that only has to be non-empty.
    ASSERT_TRUE(broker.Publish("pombo/test", R"({"from":"Tintoya","message_id":"m-42","text":"¡Hola!"})"));
    ASSERT_TRUE(broker.Publish("pombo/test", "plain text"));
    // Delivery takes an unknown number of polls, so the test waits for both messages before it
    // indexes into the list.
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return messages.size() == 2; }));
    EXPECT_EQ(messages[0].from, "Tintoya");
    EXPECT_EQ(messages[0].messageId, "m-42");
    EXPECT_EQ(messages[1].from, "pombo/test") << "a payload that names no sender comes from its topic";
    EXPECT_FALSE(messages[1].messageId.empty());
}

// Neither link can lead to a connection, so no broker is needed. An empty link counts as not
// configured and is told apart from one with the wrong scheme.
TEST(PushClient, BadOrMissingBrokerFailsTheCheckWithAStatus) {
    struct Case {
        const char* url;
        int status;
    };
    const Case cases[] = {
        {"", PushClient::kStatusNotConfigured},
        {"ftp://nowhere", PushClient::kStatusBadBrokerUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        PushClient client;
        client.Configure({c.url, "t"});
        auto check = client.CheckAndFixDependenciesAsync();
        // Even a link that is refused outright is waited for through Poll, the same way as a real
        // connection attempt.
        ASSERT_TRUE(WaitForCheck(client, check));
        EXPECT_EQ(check->status(), c.status);
        EXPECT_FALSE(client.connected());
    }
}

TEST(PushClient, BrokerThatIsNotThereFailsTheCheck) {
    PushClient client;
    client.Configure({"mqtt://127.0.0.1:" + std::to_string(pombo::testing::FreeLoopbackPort()), "t"});
    auto check = client.CheckAndFixDependenciesAsync();
    ASSERT_TRUE(WaitForCheck(client, check));
    // The link is well formed, so the attempt itself has to fail. Only a nonzero status is
    // required, which leaves the exact code open.
    EXPECT_NE(check->status(), 0);
    EXPECT_FALSE(client.connected());
}

}  // namespace
}  // namespace vexa
