#pragma once
// A push-messaging client over MQTT (libmosquitto). The broker and topic are settings; with no broker
// the client stays off. Its registration token is the client's identity on the broker. Connecting is
// the dependency check: it runs on the client's own thread, and its status and every message are
// handed to the main thread, where the handlers run inside Poll().
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <atomic>

struct mosquitto;
struct mosquitto_message;

namespace vexa {

struct PushMessage {
    std::string from;       // the payload's "from", or the topic
    std::string messageId;  // the payload's "message_id", or the broker's message number
    std::string topic;
    std::string payload;
};

// The answer of the dependency check: 0 means the client is connected and available.
class PushDependencyTask {
public:
    bool isDone() const { return done_; }
    int status() const { return status_; }

private:
    friend class PushClient;
    bool done_ = false;
    int status_ = -1;
};

struct PushSettings {
    std::string brokerUrl;  // mqtt://host:port; empty turns the client off
    std::string topic;      // subscribed once connected
};

class PushClient {
public:
    PushClient();
    ~PushClient();
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    void Configure(PushSettings settings) { settings_ = std::move(settings); }
    const PushSettings& settings() const { return settings_; }
    bool configured() const { return !settings_.brokerUrl.empty(); }

    void AddTokenReceivedHandler(std::function<void(const std::string& token)> handler);
    void AddMessageReceivedHandler(std::function<void(const PushMessage&)> handler);

    // Connects to the broker off the main thread. A bad or missing broker finishes with a non-zero
    // status at the next Poll (never throws, never blocks).
    std::shared_ptr<PushDependencyTask> CheckAndFixDependenciesAsync();
    bool connected() const;
    const std::string& token() const { return token_; }

    // Runs on the main thread once a frame: finishes the check, delivers the token and messages.
    void Poll();
    bool busy() const;

    // Status values besides libmosquitto's own connection results.
    static constexpr int kStatusNotConfigured = 100;
    static constexpr int kStatusBadBrokerUrl = 101;
    static constexpr int kStatusCannotStart = 102;
    static constexpr int kStatusTimedOut = 103;
    // A broker that does not answer fails the check after this long (real time).
    static constexpr double kConnectTimeoutSeconds = 10.0;

private:
    static void OnConnect(mosquitto*, void* self, int result);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message);
    void FinishCheck(int status);
    void Stop();

    PushSettings settings_;
    std::string token_;
    mosquitto* mosq_ = nullptr;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::shared_ptr<PushDependencyTask> check_;
    double checkStarted_ = 0;
    std::vector<std::function<void(const std::string&)>> tokenHandlers_;
    std::vector<std::function<void(const PushMessage&)>> messageHandlers_;

    // Filled by libmosquitto's thread, emptied by Poll.
    mutable std::mutex mutex_;
    std::optional<int> connectResult_;
    std::vector<PushMessage> inbox_;
    bool connected_ = false;
};

// Splits "mqtt://host:port" (port 1883 when absent); nullopt when it is not such a link.
struct BrokerAddress {
    std::string host;
    int port = 1883;
};
std::optional<BrokerAddress> ParseBrokerUrl(const std::string& url);

}  // namespace vexa
