#pragma once
// Runs a TargetMatcher on its own thread over the newest camera picture only: a picture handed in
// while another waits replaces it, so tracking falls behind by at most one picture and the game's
// frame never waits for it. Targets are added and removed from the main thread between pictures.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/texture.h"
#include "engine/tracking/camera_intrinsics.h"
#include "engine/tracking/target_matcher.h"

namespace vexa {

struct TrackingResult {
    uint64_t frameId = 0;  // the id SubmitFrame returned for the picture
    std::vector<TargetSighting> sightings;
};

class ImageTracker {
public:
    ImageTracker();
    ~ImageTracker();
    ImageTracker(const ImageTracker&) = delete;
    ImageTracker& operator=(const ImageTracker&) = delete;

    // See TargetMatcher::AddTarget; waits for a picture in progress to finish.
    bool AddTarget(const std::string& name, const Texture& picture, float width);
    bool RemoveTarget(const std::string& name);
    size_t targetCount() const;

    // Copies the picture for tracking and returns its id; a picture still waiting is dropped.
    uint64_t SubmitFrame(const Texture& picture, const CameraIntrinsics& camera);
    // The newest finished result not taken yet.
    std::optional<TrackingResult> TakeResult();
    // A picture is waiting or being tracked.
    bool working() const;
    // A finished result waits to be taken.
    bool hasResult() const;
    // Blocks until every submitted picture is done (tests step deterministically with it).
    void WaitIdle();
    // Pictures that were replaced before they were tracked.
    uint64_t droppedFrames() const;

private:
    struct Pending {
        uint64_t id = 0;
        GrayFrame frame;
        CameraIntrinsics camera;
    };
    void Run();

    TargetMatcher matcher_;  // used by the worker while tracking, under matcherMutex_
    mutable std::mutex matcherMutex_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Pending> pending_;
    std::optional<TrackingResult> result_;
    bool tracking_ = false;
    bool stop_ = false;
    uint64_t nextId_ = 0;
    uint64_t dropped_ = 0;
    std::thread thread_;
};

}  // namespace vexa
