/*
 * Connects to an MQTT broker on a worker thread and reports the outcome and the messages through
 * Poll. CheckAndFixDependenciesAsync starts the worker, and the mosquitto callbacks leave what
 * they learn in connectResult_ and inbox_ under mutex_. Poll empties both, finishes the check and
 * calls the handlers on its caller's thread. Stop ends the worker before a new check and on
 * destruction.
 */
#include "engine/net/push_client.h"

#include <mosquitto.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/analytics_queue.h"

namespace vexa {

namespace {

constexpr int kKeepAliveSeconds = 30;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// libmosquitto keeps global state; it is set up once for the process and never torn down mid-run.
void InitLibraryOnce() {
    static const bool initialised = [] {
        mosquitto_lib_init();
        return true;
    }();
    (void)initialised;
}

// ASCII letters, digits, dots and hyphens only, so user details, a path or a bracketed IPv6
// address make ParseBrokerUrl fail.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

PushMessage ReadMessage(const mosquitto_message& raw) {
    PushMessage message;
    message.topic = raw.topic ? raw.topic : "";
    if (raw.payload && raw.payloadlen > 0)
        message.payload.assign(static_cast<const char*>(raw.payload), static_cast<size_t>(raw.payloadlen));
    message.from = message.topic;
    message.messageId = std::to_string(raw.mid);
    // A JSON payload may name its sender and id; anything else is kept as it came.
    const auto json = nlohmann::json::parse(message.payload, nullptr, false);
    if (json.is_object()) {
        if (auto from = json.find("from"); from != json.end() && from->is_string()) message.from = *from;
        if (auto id = json.find("message_id"); id != json.end() && id->is_string()) message.messageId = *id;
    }
    return message;
}

}  // namespace

std::optional<BrokerAddress> ParseBrokerUrl(const std::string& url) {
    constexpr std::string_view kScheme = "mqtt://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
    std::string_view rest = std::string_view(url).substr(kScheme.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    BrokerAddress address;
    const size_t colon = rest.rfind(':');
    std::string_view host = rest.substr(0, colon);
    if (colon != std::string_view::npos) {
        std::string_view port = rest.substr(colon + 1);
        int value = 0;
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end check turns down a port such as "18x", and an empty one fails as no number.
        // Without a colon this block is skipped and address.port stays as BrokerAddress sets it.
        if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
        address.port = value;
    }
    if (host.empty()) return std::nullopt;
    for (char c : host)
        if (!IsHostCharacter(c)) return std::nullopt;
    address.host = std::string(host);
    return address;
}

PushClient::PushClient() : token_(NewAnalyticsEventId()) {}

PushClient::~PushClient() { Stop(); }

// Call it without holding mutex_: join waits for the worker, which takes that mutex to store its
// results. The handle is destroyed only after the join, because the worker uses it until it ends.
void PushClient::Stop() {
    if (!mosq_) return;
    stopping_ = true;
    mosquitto_disconnect(mosq_);
    if (worker_.joinable()) worker_.join();
    mosquitto_destroy(mosq_);
    mosq_ = nullptr;
}

void PushClient::AddTokenReceivedHandler(std::function<void(const std::string&)> handler) {
    tokenHandlers_.push_back(std::move(handler));
}

void PushClient::AddMessageReceivedHandler(std::function<void(const PushMessage&)> handler) {
    messageHandlers_.push_back(std::move(handler));
}

// A call during a running check returns the same task. Even a failure found here, such as a bad
// URL, is only stored, so the task is finished by Poll and not inside this call.
std::shared_ptr<PushDependencyTask> PushClient::CheckAndFixDependenciesAsync() {
    if (check_ && !check_->isDone()) return check_;
    check_ = std::make_shared<PushDependencyTask>();
    checkStarted_ = SteadySeconds();
    Stop();
    const auto address = ParseBrokerUrl(settings_.brokerUrl);
    std::lock_guard lock(mutex_);
    connected_ = false;
    if (!configured()) connectResult_ = kStatusNotConfigured;
    else if (!address) connectResult_ = kStatusBadBrokerUrl;
    if (connectResult_) return check_;

    InitLibraryOnce();
    // Asks for a clean session with token_ as the client id; `this` comes back as `self` in the
    // callbacks.
    mosq_ = mosquitto_new(token_.c_str(), true, this);
    if (!mosq_) {
        connectResult_ = kStatusCannotStart;
        return check_;
    }
    mosquitto_connect_callback_set(mosq_, &PushClient::OnConnect);
    mosquitto_message_callback_set(mosq_, &PushClient::OnMessage);
    mosquitto_threaded_set(mosq_, true);
    stopping_ = false;
    // Name look-up and connect block, so they run on the client's own thread with its network loop.
    worker_ = std::thread([this, host = address->host, port = address->port] {
        const int rc = mosquitto_connect(mosq_, host.c_str(), port, kKeepAliveSeconds);
        if (rc != MOSQ_ERR_SUCCESS) {
            std::lock_guard lock(mutex_);
            if (!connectResult_) connectResult_ = rc;
            return;
        }
        // Stop may have been called while the connect was blocking. Otherwise the loop runs here,
        // reconnecting by itself, until Stop disconnects.
        if (!stopping_) mosquitto_loop_forever(mosq_, -1, 1);
    });
    return check_;
}

// Runs again after a reconnect and has to, since a clean session loses its subscription with the
// connection. A success replaces a failure that Poll has not taken yet, but a failure does not
// replace an earlier result.
void PushClient::OnConnect(mosquitto* mosq, void* self, int result) {
    auto& client = *static_cast<PushClient*>(self);
    if (result == 0 && !client.settings_.topic.empty())
        mosquitto_subscribe(mosq, nullptr, client.settings_.topic.c_str(), 1);
    std::lock_guard lock(client.mutex_);
    client.connected_ = result == 0;
    if (!client.connectResult_ || result == 0) client.connectResult_ = result;
}

void PushClient::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
    if (!message) return;
    auto& client = *static_cast<PushClient*>(self);
    // Copied here because the library frees the message after the callback, and parsed before the
    // lock so that Poll is not held up.
    PushMessage read = ReadMessage(*message);
    std::lock_guard lock(client.mutex_);
    client.inbox_.push_back(std::move(read));
}

bool PushClient::connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

bool PushClient::busy() const { return check_ && !check_->isDone(); }

void PushClient::Poll() {
    std::optional<int> result;
    std::vector<PushMessage> messages;
    {
        // Swapped out under the lock and used after it, so a handler may call connected() without
        // waiting on a mutex its own thread holds.
        std::lock_guard lock(mutex_);
        result.swap(connectResult_);
        messages.swap(inbox_);
    }
    if (check_ && !check_->isDone()) {
        // A result that is already there wins over the timeout.
        if (!result && SteadySeconds() - checkStarted_ > kConnectTimeoutSeconds) result = kStatusTimedOut;
        if (result) FinishCheck(*result);
    }
    for (const auto& message : messages)
        for (const auto& handler : messageHandlers_) handler(message);
}

// The task is marked done before the handlers run, so they see it finished.
void PushClient::FinishCheck(int status) {
    check_->status_ = status;
    check_->done_ = true;
    if (status == 0)
        for (const auto& handler : tokenHandlers_) handler(token_);
}

}  // namespace vexa
