#pragma once
// Decodes one video file on its own thread into a bounded queue of frames, so the main thread only
// copies finished pictures. Orders (open, rewind, close) are taken at once and carried out in order;
// frames of an older order are never handed out. The main thread never waits except in WaitIdle.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/video/media_file.h"

namespace vexa {

class VideoDecoder {
public:
    enum class State { Closed, Opening, Ready, Failed };
    static constexpr size_t kDefaultQueue = 4;

    explicit VideoDecoder(size_t queueCapacity = kDefaultQueue);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens `url` in the background (dropping what was open); withAudio also decodes its sound.
    void Open(std::string url, bool withAudio);
    void Close();
    // Starts again from the first frame.
    void Rewind();

    State state() const;
    std::string error() const;   // why the last open failed
    MediaInfo info() const;      // valid once Ready
    AudioClipPtr audio() const;  // the sound of the open file, if any

    // The newest decoded frame at or before `time`, dropping the older ones it passes; nothing when
    // the next frame is later (or not decoded yet).
    std::optional<VideoFrame> TakeFrameAt(double time);
    // Every frame of the file has been handed out.
    bool finished() const;
    // Opening, rewinding or filling the queue.
    bool working() const;
    // Blocks until the decoder is not working (tests and the headless driver's settle).
    void WaitIdle();

private:
    void Run();
    bool HasWorkLocked() const;
    bool WorkingLocked() const;
    void DoOpen(std::unique_lock<std::mutex>& lock);
    void DoDecode(std::unique_lock<std::mutex>& lock);

    const size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;   // to the worker: an order or room in the queue
    std::condition_variable idle_;   // to WaitIdle: the worker has nothing left to do
    // Shared state, under mutex_.
    uint64_t order_ = 0;             // moves with every open, rewind or close
    std::optional<std::pair<std::string, bool>> openOrder_;
    bool rewindOrder_ = false;
    bool stop_ = false;
    bool busy_ = false;              // the worker is carrying out an order or decoding
    State state_ = State::Closed;
    std::string error_;
    MediaInfo info_;
    AudioClipPtr audio_;
    std::deque<VideoFrame> queue_;
    bool endOfStream_ = false;
    // The worker's alone.
    std::unique_ptr<MediaFile> file_;
    std::thread thread_;
};

}  // namespace vexa
