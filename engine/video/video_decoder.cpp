/*
 * Runs a MediaFile on a worker thread that fills a bounded queue, while callers place orders and
 * take frames under one mutex. Run sleeps until there is an order or room in the queue, then does
 * one piece of work with the mutex released, so callers are not held up by file access. Every
 * order raises order_; the worker notes the number before unlocking and compares it afterwards,
 * dropping results that a newer order has overtaken.
 */
#include "engine/video/video_decoder.h"

#include <filesystem>

namespace vexa {
namespace {
// Frame times are multiples of the frame length while the clock sums frame times in floats.
constexpr double kTimeSlack = 1e-4;
}  // namespace

// A capacity of zero would leave the worker with no room to decode, so it is at least one. thread_
// is declared last, so the members Run uses exist before it starts.
VideoDecoder::VideoDecoder(size_t queueCapacity)
    : capacity_(queueCapacity < 1 ? 1 : queueCapacity), thread_([this] { Run(); }) {}

// Work already under way is finished before the worker sees stop_, so the join may wait for one
// open or decode.
VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// A newer open replaces one still waiting, and also cancels a waiting rewind.
void VideoDecoder::Open(std::string url, bool withAudio) {
    {
        std::lock_guard lock(mutex_);
        ++order_;
        openOrder_ = std::make_pair(std::move(url), withAudio);
        rewindOrder_ = false;
        state_ = State::Opening;
        error_.clear();
        audio_.reset();
        queue_.clear();
        endOfStream_ = false;
    }
    wake_.notify_all();
}

void VideoDecoder::Close() {
    // An empty url is the order to close: DoOpen releases the file and leaves state_ alone, so
    // Closed holds whichever thread gets there first.
    Open({}, false);
    std::lock_guard lock(mutex_);
    state_ = State::Closed;
}

void VideoDecoder::Rewind() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Ready) return;  // an open starts at the first frame anyway
        ++order_;
        rewindOrder_ = true;
        queue_.clear();
        endOfStream_ = false;
    }
    wake_.notify_all();
}

VideoDecoder::State VideoDecoder::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

MediaInfo VideoDecoder::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

AudioClipPtr VideoDecoder::audio() const {
    std::lock_guard lock(mutex_);
    return audio_;
}

std::optional<VideoFrame> VideoDecoder::TakeFrameAt(double time) {
    std::optional<VideoFrame> newest;
    {
        std::lock_guard lock(mutex_);
        // With frames at 0, 0.033 and 0.067 queued, a time of 0.05 drops the first, returns the
        // second and leaves the third.
        while (!queue_.empty() && queue_.front().time <= time + kTimeSlack) {
            newest = std::move(queue_.front());
            queue_.pop_front();
        }
    }
    if (newest) wake_.notify_all();
    return newest;
}

bool VideoDecoder::finished() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Ready && endOfStream_ && queue_.empty();
}

bool VideoDecoder::working() const {
    std::lock_guard lock(mutex_);
    return WorkingLocked();
}

void VideoDecoder::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !WorkingLocked(); });
}

// Frames are decoded one per pass, and only while there is room, so the queue never exceeds
// capacity_.
bool VideoDecoder::HasWorkLocked() const {
    return openOrder_ || rewindOrder_ ||
           (state_ == State::Ready && !endOfStream_ && queue_.size() < capacity_);
}

bool VideoDecoder::WorkingLocked() const { return busy_ || HasWorkLocked(); }

void VideoDecoder::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || HasWorkLocked(); });
        if (stop_) break;
        busy_ = true;
        if (openOrder_) {
            DoOpen(lock);
        } else if (rewindOrder_) {
            rewindOrder_ = false;
            uint64_t order = order_;
            lock.unlock();
            bool ok = file_ && file_->Rewind();
            lock.lock();
            // A file that cannot go back counts as ended, so finished() can become true and
            // WaitIdle does not hang.
            if (!ok && order == order_) endOfStream_ = true;
        } else {
            DoDecode(lock);
        }
        busy_ = false;
        if (!WorkingLocked()) idle_.notify_all();
    }
    lock.unlock();
    // Closing the file happens on the worker, the only thread that touches file_.
    file_.reset();
}

void VideoDecoder::DoOpen(std::unique_lock<std::mutex>& lock) {
    auto [url, withAudio] = std::move(*openOrder_);
    openOrder_.reset();
    uint64_t order = order_;
    lock.unlock();
    // The old file is closed before the new one opens, so two are not held at once.
    file_.reset();
    std::unique_ptr<MediaFile> file;
    std::string error;
    AudioClipPtr audio;
    if (!url.empty()) {
        file = MediaFile::Open(url, &error);
        if (file && withAudio) audio = file->DecodeAudio(std::filesystem::path(url).stem().string());
    }
    lock.lock();
    if (order != order_ || url.empty()) {
        // Overtaken by a newer order: that order runs next.
        lock.unlock();
        file.reset();
        lock.lock();
        return;
    }
    state_ = file ? State::Ready : State::Failed;
    error_ = std::move(error);
    info_ = file ? file->info() : MediaInfo{};
    audio_ = std::move(audio);
    endOfStream_ = false;
    file_ = std::move(file);
}

void VideoDecoder::DoDecode(std::unique_lock<std::mutex>& lock) {
    uint64_t order = order_;
    lock.unlock();
    VideoFrame frame;
    bool ok = file_ && file_->ReadFrame(frame);
    lock.lock();
    if (order != order_) return;  // rewound or reopened meanwhile: the frame belongs to the old order
    // Still under the mutex since the order check, so no rewind can slip in between and receive an
    // old frame.
    if (ok)
        queue_.push_back(std::move(frame));
    else
        endOfStream_ = true;
}

}  // namespace vexa
