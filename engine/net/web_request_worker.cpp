/*
 * Runs the curl transfers on one thread, taking orders from incoming_ and leaving outcomes in
 * results_, both guarded by mutex_. Run wraps each order in a Transfer, which sets up an easy
 * handle, collects the body through curl's callbacks and turns curl's result code into a
 * TransferResult. Each accepted order yields one result, whether it finishes, fails to start or is
 * cut off by Stop. Stop sets stopping_ for the loop and abort_ for the callbacks, then wakes and
 * joins the thread.
 */
#include "engine/net/web_request_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "engine/net/web_request.h"

namespace vexa {
namespace {

// The worker wakes at least this often even when curl has nothing to wait for.
constexpr int kPollIntervalMs = 1000;
constexpr long kMaxRedirects = 5;

std::string TooLargeError(curl_off_t bytes, size_t limit) {
    return "body too large (" + std::to_string(bytes) + " bytes > " + std::to_string(limit) + ")";
}

}  // namespace

// One easy handle and what it has received so far. Lives on the worker thread only.
class TransferWorker::Transfer {
public:
    Transfer(TransferOrder order, const std::atomic<bool>& abort) : order_(std::move(order)), abort_(abort) {}
    // The handle must already be out of the multi handle, which Run sees to. The header list goes
    // last because the easy handle refers to it without a copy.
    ~Transfer() {
        if (easy_) curl_easy_cleanup(easy_);
        if (headers_) curl_slist_free_all(headers_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy() const { return easy_; }

    // Empty on success, else why the handle could not be set up.
    std::string Configure() {
        easy_ = curl_easy_init();
        if (!easy_) return "could not create a curl handle";
        Set(CURLOPT_URL, order_.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for timeouts, which act on the whole process and do not
        // suit a worker thread.
        Set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
        // Do not wait for a hanging name lookup when the transfer is dropped on shutdown.
        Set(CURLOPT_QUICK_EXIT, 1L);
#endif
        Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(order_.connectTimeout.count()));
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(order_.requestTimeout.count()));
        // Refuses a body whose announced size is over the cap before any of it is read; OnBody
        // covers the rest.
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(order_.bodyLimit));
        Set(CURLOPT_USERAGENT, order_.userAgent.c_str());
        // Curl keeps this buffer and the `this` pointers below, so a Transfer must stay at one
        // address. Run holds it by unique_ptr for that.
        Set(CURLOPT_ERRORBUFFER, errorBuffer_);
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        Set(CURLOPT_HEADERDATA, this);
        // Progress calls are off by default in curl; without this neither progress nor the abort
        // check in OnProgress would run.
        Set(CURLOPT_NOPROGRESS, 0L);
        Set(CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        Set(CURLOPT_XFERINFODATA, this);
        Set(CURLOPT_PRIVATE, this);
        if (order_.postBody) {
            // An explicit size lets the body contain zero bytes, which would otherwise end it.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order_.postBody->size()));
            // Not copied by curl: order_.postBody must stay unchanged until the transfer ends.
            Set(CURLOPT_POSTFIELDS, order_.postBody->data());
            headers_ = curl_slist_append(headers_, ("Content-Type: " + order_.contentType).c_str());
            Set(CURLOPT_HTTPHEADER, headers_);
        }
        if (status_ != CURLE_OK) return std::string("could not set up the request: ") + curl_easy_strerror(status_);
        return {};
    }

    TransferResult Finish(CURLcode code) {
        TransferResult result;
        result.id = order_.id;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result.responseCode);
        // Checked first, because a stop in OnBody reaches here as a plain write error that would
        // hide the real reason.
        if (oversizeBytes_ > 0) {
            result.error = TooLargeError(oversizeBytes_, order_.bodyLimit);
        } else if (code == CURLE_FILESIZE_EXCEEDED) {
            // curl refuses before it records the size, so take it from the header we saw.
            curl_off_t announced = announcedLength_;
            if (announced < 0) curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            result.error = announced >= 0 ? TooLargeError(announced, order_.bodyLimit)
                                          : "body too large (over " + std::to_string(order_.bodyLimit) + " bytes)";
        } else if (code != CURLE_OK) {
            // The buffer has the more specific message but can be empty.
            result.error = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
        } else if (result.responseCode >= 400) {
            // Curl reports CURLE_OK for a 404, since it is not told to fail on HTTP errors, so the
            // status is checked here and the page's body is kept.
            result.error = "HTTP " + std::to_string(result.responseCode);
        }
        // An HTTP error page is still a response; a broken transfer leaves nothing worth reading.
        if (result.error.empty() || code == CURLE_OK) result.body = std::move(body_);
        return result;
    }

    // For transfers that have no curl result: the response code stays 0 and the body empty.
    TransferResult Abort(std::string error) const {
        TransferResult result;
        result.id = order_.id;
        result.error = std::move(error);
        return result;
    }

private:
    template <typename T>
    void Set(CURLoption option, T value) {
        // The first failure sticks and skips the later options, so Configure checks status_ just
        // once.
        if (status_ == CURLE_OK) status_ = curl_easy_setopt(easy_, option, value);
    }

    // The cap is enforced here too: a chunked or lying response has no usable Content-Length.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t length = size * count;
        // With a 4194304-byte cap, 4194000 bytes held and 1000 arriving make 4195000, so the
        // transfer stops and that sum goes into the error.
        if (self->body_.size() + length > self->order_.bodyLimit) {
            self->oversizeBytes_ = static_cast<curl_off_t>(self->body_.size() + length);
            return CURL_WRITEFUNC_ERROR;
        }
        self->body_.insert(self->body_.end(), data, data + length);
        return length;
    }

    // Remembers the Content-Length of the latest response (each redirect hop starts a new one).
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t length = size * count;
        const std::string_view line(data, length);
        constexpr std::string_view kLength = "content-length:";
        // A status line opens each response, so a redirect's length is not taken for the final
        // one's.
        if (line.rfind("HTTP/", 0) == 0) {
            self->announcedLength_ = -1;
        } else if (line.size() > kLength.size() &&
                   std::equal(kLength.begin(), kLength.end(), line.begin(),
                              [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            // For "Content-Length: 512" the digits start after the space, and from_chars stops at
            // the line ending with 512. A value that does not parse or overflows leaves
            // announcedLength_ as it was.
            const std::string_view digits = line.substr(kLength.size());
            const size_t first = digits.find_first_not_of(" \t");
            curl_off_t value = -1;
            if (first != std::string_view::npos &&
                std::from_chars(digits.data() + first, digits.data() + digits.size(), value).ec == std::errc())
                self->announcedLength_ = value;
        }
        return length;
    }

    static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
        auto* self = static_cast<Transfer*>(user);
        if (downloadTotal > 0 && self->order_.progress) {
            const float fraction = static_cast<float>(downloadNow) / static_cast<float>(downloadTotal);
            self->order_.progress->store(std::clamp(fraction, 0.0f, 1.0f), std::memory_order_relaxed);
        }
        // A non-zero return makes curl end the transfer.
        return self->abort_.load() ? 1 : 0;
    }

    TransferOrder order_;
    const std::atomic<bool>& abort_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    CURLcode status_ = CURLE_OK;
    std::vector<uint8_t> body_;
    curl_off_t oversizeBytes_ = 0;
    curl_off_t announcedLength_ = -1;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

TransferWorker::TransferWorker() {
    multi_ = curl_multi_init();
    // Without a multi handle no thread starts, and Submit turns down every order.
    if (multi_) thread_ = std::thread([this] { Run(); });
}

TransferWorker::~TransferWorker() {
    Stop();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool TransferWorker::Submit(TransferOrder order) {
    {
        std::lock_guard lock(mutex_);
        // Tested under the same lock as the push. Run reads stopping_ and empties incoming_ under
        // one lock too, so an accepted order is always seen before the loop ends.
        if (stopping_ || !multi_) return false;
        incoming_.push_back(std::move(order));
    }
    // Ends the wait in curl_multi_poll at once; a wakeup sent between two polls makes the next one
    // return immediately.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return true;
}

std::vector<TransferResult> TransferWorker::TakeResults() {
    std::lock_guard lock(mutex_);
    std::vector<TransferResult> taken;
    taken.swap(results_);
    return taken;
}

void TransferWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Separate from stopping_ and atomic, because OnProgress reads it without the lock.
    abort_ = true;
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // A second call finds nothing to join, so the destructor may follow an earlier Stop.
    if (thread_.joinable()) thread_.join();
}

void TransferWorker::Publish(TransferResult result) {
    std::lock_guard lock(mutex_);
    results_.push_back(std::move(result));
}

void TransferWorker::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<TransferOrder> fresh;
        bool stopping = false;
        {
            std::lock_guard lock(mutex_);
            fresh.swap(incoming_);
            stopping = stopping_;
        }
        for (auto& order : fresh) {
            auto transfer = std::make_unique<Transfer>(std::move(order), abort_);
            // Orders that arrive with the stop get no curl handle but still produce a result, so
            // their requests can finish.
            std::string setupError = stopping ? WebRequests::kShutdownError : transfer->Configure();
            if (setupError.empty() && curl_multi_add_handle(multi, transfer->easy()) != CURLM_OK)
                setupError = "could not start the transfer";
            if (!setupError.empty()) {
                Publish(transfer->Abort(std::move(setupError)));
                continue;
            }
            active.emplace(transfer->easy(), std::move(transfer));
        }
        // Only after the fresh orders are answered, as nothing reads incoming_ again.
        if (stopping) break;

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = active.find(message->easy_handle);
            if (found == active.end()) continue;
            // The message is no longer valid once the handle is removed, so its result is read
            // first. Erasing comes last because it destroys the Transfer and its easy handle.
            Publish(found->second->Finish(message->data.result));
            curl_multi_remove_handle(multi, message->easy_handle);
            active.erase(found);
        }
        // Returns early on socket activity, a curl timer or a wakeup.
        curl_multi_poll(multi, nullptr, 0, kPollIntervalMs, nullptr);
    }
    for (auto& [easy, transfer] : active) {
        // Detached here, before `active` goes out of scope and cleans up the easy handles.
        curl_multi_remove_handle(multi, easy);
        Publish(transfer->Abort(WebRequests::kShutdownError));
    }
}

}  // namespace vexa
