/*
 * Turns Get and Post calls into orders for the worker thread, and its results back into finished
 * requests, all on the calling thread. Start checks the URL and content type, submits the order
 * under a new id and keeps the request in inFlight_. Poll takes the results, Publish matches them
 * by id and calls Finish, and RunDue then runs the callbacks. Requests hold the completions list
 * weakly, so once the service drops it nothing more can be scheduled.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/net/web_request_worker.h"

namespace vexa {

// Done requests whose callbacks wait for the next Poll(). Main thread only.
class WebRequestCompletions {
public:
    void Schedule(std::shared_ptr<WebRequest> request) { due_.push_back(std::move(request)); }
    size_t size() const { return due_.size(); }
    void RunDue() {
        // Swapped out before running: a request scheduled by one of these callbacks lands in the
        // emptied due_ and waits for the next Poll, and the loop's vector never grows under it.
        std::vector<std::shared_ptr<WebRequest>> due;
        due.swap(due_);
        for (auto& request : due) request->RunCallbacks();
    }

private:
    std::vector<std::shared_ptr<WebRequest>> due_;
};

namespace {

constexpr size_t kMaxUrlInError = 200;

std::string Shortened(const std::string& text) {
    return text.size() <= kMaxUrlInError ? text : text.substr(0, kMaxUrlInError) + "...";
}

// Empty when the URL's scheme is one we serve. Checked before curl sees the URL, so a refused
// scheme never reaches the network and the caller learns it at once.
std::string SchemeError(const std::string& url) {
    // The text before the first colon counts as the scheme, so "localhost:8080/a" is refused as
    // scheme "localhost", while ":80" has an empty one and is reported as having none.
    const size_t colon = url.find(':');
    const bool hasScheme = colon != std::string::npos && colon > 0 &&
                           std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
                               return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                           });
    if (!hasScheme) return "unsupported URL (no scheme): \"" + Shortened(url) + "\"";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return "unsupported URL scheme \"" + Shortened(scheme) + "\" (allowed: http, https, file)";
    // "file:/tmp/a" stops here, since the three characters from the colon are ":/t".
    if (url.compare(colon, 3, "://") != 0) return "unsupported URL (expected " + scheme + "://): \"" + Shortened(url) + "\"";
    return {};
}

// A carriage return or line feed would end the Content-Type line early and start another header.
// Tabs are refused too; bytes above 0x7f pass.
bool IsHeaderSafe(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

void InitCurlOnce() {
    // Shared by every WebRequests in the process, and run before the first worker creates its curl
    // handles.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebRequest::WebRequest(Key, std::string url, WebRequestKind kind, std::weak_ptr<WebRequestCompletions> completions)
    : url_(std::move(url)),
      kind_(kind),
      completions_(std::move(completions)),
      progress_(std::make_shared<std::atomic<float>>(0.0f)) {}

void WebRequest::OnComplete(Callback callback) {
    if (!callback) return;
    callbacks_.push_back(std::move(callback));
    // A request still running is scheduled by Finish instead. If it is done and already scheduled,
    // the new callback simply joins the same run.
    if (done_ && !callbacksScheduled_) {
        if (auto completions = completions_.lock()) {
            callbacksScheduled_ = true;
            completions->Schedule(shared_from_this());
        }
    }
}

void WebRequest::Finish(std::string error, long responseCode, std::vector<uint8_t> body) {
    done_ = true;
    error_ = std::move(error);
    responseCode_ = responseCode;
    body_ = std::move(body);
    progress_->store(1.0f, std::memory_order_relaxed);
    // With no callback yet there is nothing to schedule; a later OnComplete sees done_ and does
    // it.
    if (!callbacks_.empty() && !callbacksScheduled_) {
        if (auto completions = completions_.lock()) {
            callbacksScheduled_ = true;
            completions->Schedule(shared_from_this());
        }
    }
}

void WebRequest::RunCallbacks() {
    // Reset before the callbacks run, with the list swapped out, so a callback may call OnComplete
    // on its own request and have that one run in the next Poll.
    callbacksScheduled_ = false;
    std::vector<Callback> callbacks;
    callbacks.swap(callbacks_);
    for (auto& callback : callbacks) {
        // Caught per callback, so the ones after it still run.
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Log::Error("web request callback for " + Shortened(url_) + " threw: " + e.what());
        }
    }
}

WebRequests::WebRequests(WebRequestLimits limits)
    : limits_(limits), completions_(std::make_shared<WebRequestCompletions>()) {
    InitCurlOnce();
    worker_ = std::make_unique<TransferWorker>();
}

WebRequests::~WebRequests() {
    Shutdown();
    // Nobody polls after this: settle what is left so holders do not wait forever. Their callbacks
    // are dropped with the service.
    completions_.reset();
    for (auto& result : worker_->TakeResults()) Publish(std::move(result));
    for (auto& [id, request] : inFlight_) request->Finish(kShutdownError, 0, {});
    // Frees whatever the callbacks captured, even if someone still holds the request.
    for (auto& [id, request] : inFlight_) request->callbacks_.clear();
}

std::shared_ptr<WebRequest> WebRequests::Get(std::string url, WebRequestKind kind, std::optional<std::chrono::milliseconds> timeout) {
    return Start(std::move(url), kind, std::nullopt, {}, timeout);
}

std::shared_ptr<WebRequest> WebRequests::Post(std::string url, std::string body, std::string contentType) {
    return Start(std::move(url), WebRequestKind::Text, std::move(body), std::move(contentType));
}

std::shared_ptr<WebRequest> WebRequests::Start(std::string url, WebRequestKind kind, std::optional<std::string> postBody,
                                               std::string contentType, std::optional<std::chrono::milliseconds> timeout) {
    auto request = std::make_shared<WebRequest>(WebRequest::Key{}, url, kind, completions_);
    // A refused request gets no id and never enters inFlight_. It comes back already done, and a
    // callback added to it runs in the next Poll.
    if (std::string error = SchemeError(url); !error.empty()) return Refuse(request, std::move(error));
    if (!IsHeaderSafe(contentType)) return Refuse(request, "content type holds control characters");

    TransferOrder order;
    order.id = nextId_++;
    order.url = std::move(url);
    // Presence, not content, selects POST: an empty string is still posted, while Get passes
    // nullopt.
    order.postBody = std::move(postBody);
    order.contentType = std::move(contentType);
    order.userAgent = "vexa/" + Application::version();
    order.bodyLimit = limits_.BodyLimit(kind);
    order.connectTimeout = limits_.connectTimeout;
    order.requestTimeout = timeout.value_or(limits_.requestTimeout);
    // The one piece of state the request shares with the worker; both own it, so either may be
    // destroyed first.
    order.progress = request->progress_;
    // Read before the order is moved away.
    const uint64_t id = order.id;
    if (!worker_->Submit(std::move(order))) return Refuse(request, kShutdownError);
    // Adding after Submit cannot miss a fast transfer, because results are matched only in
    // Publish, on this same thread.
    inFlight_.emplace(id, request);
    return request;
}

std::shared_ptr<WebRequest> WebRequests::Refuse(std::shared_ptr<WebRequest> request, std::string error) {
    request->Finish(std::move(error), 0, {});
    return request;
}

void WebRequests::Poll() {
    for (auto& result : worker_->TakeResults()) Publish(std::move(result));
    completions_->RunDue();
}

void WebRequests::Publish(TransferResult result) {
    auto found = inFlight_.find(result.id);
    if (found == inFlight_.end()) return;
    auto request = std::move(found->second);
    inFlight_.erase(found);
    request->Finish(std::move(result.error), result.responseCode, std::move(result.body));
    // The list is gone only during destruction, when the callbacks are to be dropped.
    if (!completions_) request->callbacks_.clear();
}

size_t WebRequests::pendingCount() const { return inFlight_.size() + completions_->size(); }

void WebRequests::Shutdown() { worker_->Stop(); }

}  // namespace vexa
