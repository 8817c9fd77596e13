#pragma once
// Web requests for text and textures over libcurl. Transfers run on one worker thread; their
// outcome is handed to the main thread only inside WebRequests::Poll(), which the engine calls once
// per frame, so main-thread code never sees a half-finished request.
//
// Textures: a Texture request keeps the raw body bytes (bytes()); the caller decodes them on the
// main thread, typically in OnComplete. The kind only selects the body size cap, so this layer knows
// nothing about image formats.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexa {

enum class WebRequestKind { Text, Texture };

struct WebRequestLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds requestTimeout{30'000};
    size_t textBodyLimit = 4u << 20;
    size_t textureBodyLimit = 16u << 20;

    size_t BodyLimit(WebRequestKind kind) const {
        return kind == WebRequestKind::Texture ? textureBodyLimit : textBodyLimit;
    }
};

class WebRequestCompletions;
class TransferWorker;
struct TransferResult;

// One request. Everything but progress() is main-thread state and changes only inside Poll()
// (or in Get/Post for a request refused before it starts).
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Callback = std::function<void(WebRequest&)>;

    // Only WebRequests makes requests; the key keeps the constructor usable by make_shared.
    class Key {
        friend class WebRequests;
        Key() = default;
    };
    WebRequest(Key, std::string url, WebRequestKind kind, std::weak_ptr<WebRequestCompletions> completions);

    const std::string& url() const { return url_; }
    WebRequestKind kind() const { return kind_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty unless the request failed: curl's message, "HTTP <code>", or the body size error.
    const std::string& error() const { return error_; }
    // The body of a successful request, or of an HTTP error response; empty after other failures.
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const std::vector<uint8_t>& bytes() const { return body_; }
    // HTTP status; 0 for file URLs and for requests that got no response.
    long responseCode() const { return responseCode_; }
    // Download progress 0..1 while running (0 when the size is unknown), 1 once done.
    float progress() const { return done_ ? 1.0f : progress_->load(std::memory_order_relaxed); }

    // Runs on the main thread inside WebRequests::Poll() once the request is done; a callback added
    // to a request that is already done runs in the next Poll().
    void OnComplete(Callback callback);

private:
    friend class WebRequests;
    friend class WebRequestCompletions;
    void Finish(std::string error, long responseCode, std::vector<uint8_t> body);
    void RunCallbacks();

    std::string url_;
    WebRequestKind kind_;
    std::weak_ptr<WebRequestCompletions> completions_;
    bool done_ = false;
    bool callbacksScheduled_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> body_;
    std::vector<Callback> callbacks_;
    // Written by the worker while the transfer runs.
    std::shared_ptr<std::atomic<float>> progress_;
};

// The engine's web request service (one per engine). Get/Post/Poll/pendingCount are main-thread
// calls. Allowed schemes: http, https and file; redirects are followed (at most 5) to http and
// https only; TLS peers and host names are verified.
class WebRequests {
public:
    explicit WebRequests(WebRequestLimits limits = {});
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // `timeout` replaces the limits' whole-request timeout for this request only.
    std::shared_ptr<WebRequest> Get(std::string url, WebRequestKind kind = WebRequestKind::Text,
                                    std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // The response is read as text, under the text body cap.
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    // Publishes finished transfers and runs their completion callbacks.
    void Poll();
    // Requests not yet published plus done requests whose callbacks still wait for Poll().
    size_t pendingCount() const;

    // Applies to requests started afterwards.
    void SetLimits(const WebRequestLimits& limits) { limits_ = limits; }
    const WebRequestLimits& limits() const { return limits_; }

    static constexpr const char* kShutdownError = "request aborted: web requests shut down";

    // Aborts transfers still running and joins the worker without waiting for them. Their requests
    // fail with a shutdown error, published by a later Poll(); new requests fail at once.
    void Shutdown();

private:
    std::shared_ptr<WebRequest> Start(std::string url, WebRequestKind kind, std::optional<std::string> postBody,
                                      std::string contentType, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    std::shared_ptr<WebRequest> Refuse(std::shared_ptr<WebRequest> request, std::string error);
    void Publish(TransferResult result);

    WebRequestLimits limits_;
    std::shared_ptr<WebRequestCompletions> completions_;
    std::unique_ptr<TransferWorker> worker_;
    std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> inFlight_;
    uint64_t nextId_ = 1;
};

}  // namespace vexa
