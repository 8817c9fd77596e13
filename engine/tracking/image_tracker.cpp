/*
 * Hands pictures to a worker thread and results back through two single slots, pending_ and
 * result_. SubmitFrame fills the first, Run empties it, matches, and fills the second for
 * TakeResult. mutex_ guards the slots, flags and counters; matcherMutex_ guards the matcher, so a
 * long match holds up target changes but not submitting or polling.
 */
#include "engine/tracking/image_tracker.h"

namespace vexa {

// thread_ is declared last, so the mutexes, slots and flags exist before Run starts using them.
ImageTracker::ImageTracker() : thread_([this] { Run(); }) {}

ImageTracker::~ImageTracker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for a match in progress; a picture still waiting is abandoned, because Run checks
    // stop_ first.
    thread_.join();
}

bool ImageTracker::AddTarget(const std::string& name, const Texture& picture, float width) {
    std::lock_guard lock(matcherMutex_);
    return matcher_.AddTarget(name, picture, width);
}

bool ImageTracker::RemoveTarget(const std::string& name) {
    std::lock_guard lock(matcherMutex_);
    return matcher_.RemoveTarget(name);
}

size_t ImageTracker::targetCount() const {
    std::lock_guard lock(matcherMutex_);
    return matcher_.targetCount();
}

uint64_t ImageTracker::SubmitFrame(const Texture& picture, const CameraIntrinsics& camera) {
    // The gray copy is made here: a quarter of the bytes to hand over, and the texture may change next frame.
    Pending p{0, GrayFrame::FromPixels(picture.width(), picture.height(), picture.pixels().data()), camera};
    uint64_t id;
    {
        std::lock_guard lock(mutex_);
        id = p.id = ++nextId_;
        // With picture 1 being tracked, submitting 2 and then 3 drops 2 and counts one.
        if (pending_) ++dropped_;
        pending_ = std::move(p);
    }
    wake_.notify_all();
    return id;
}

std::optional<TrackingResult> ImageTracker::TakeResult() {
    std::lock_guard lock(mutex_);
    std::optional<TrackingResult> r = std::move(result_);
    result_.reset();
    return r;
}

bool ImageTracker::working() const {
    std::lock_guard lock(mutex_);
    return tracking_ || pending_.has_value();
}

bool ImageTracker::hasResult() const {
    std::lock_guard lock(mutex_);
    return result_.has_value();
}

void ImageTracker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !tracking_ && !pending_; });
}

uint64_t ImageTracker::droppedFrames() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void ImageTracker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
        if (stop_) return;
        Pending p = std::move(*pending_);
        pending_.reset();
        // Set under the same lock that empties pending_, so working() and WaitIdle see no idle gap
        // between the two.
        tracking_ = true;
        lock.unlock();
        TrackingResult r;
        r.frameId = p.id;
        {
            std::lock_guard matcherLock(matcherMutex_);
            r.sightings = matcher_.Match(p.frame, p.camera);
        }
        lock.lock();
        // A result that nobody has taken yet is overwritten by the newer one.
        result_ = std::move(r);
        tracking_ = false;
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace vexa
