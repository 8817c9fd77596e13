#pragma once
// The thread that performs web transfers with a curl multi handle. It knows nothing about the main
// thread's request objects: orders go in, results come out, matched by id.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexa {

struct TransferOrder {
    uint64_t id = 0;
    std::string url;
    std::optional<std::string> postBody;  // set for POST
    std::string contentType;
    std::string userAgent;
    size_t bodyLimit = 0;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds requestTimeout{0};
    std::shared_ptr<std::atomic<float>> progress;
};

struct TransferResult {
    uint64_t id = 0;
    std::string error;  // empty on success
    long responseCode = 0;
    std::vector<uint8_t> body;
};

class TransferWorker {
public:
    TransferWorker();
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    // False once stopped; the order is not taken then.
    bool Submit(TransferOrder order);
    std::vector<TransferResult> TakeResults();
    // Aborts every transfer (each yields WebRequests::kShutdownError) and joins the thread.
    void Stop();

private:
    class Transfer;
    void Run();
    void Publish(TransferResult result);

    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::mutex mutex_;
    std::vector<TransferOrder> incoming_;
    std::vector<TransferResult> results_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::thread thread_;
};

}  // namespace vexa
