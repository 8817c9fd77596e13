#pragma once
// One video file opened with FFmpeg: its video frames decoded in order into RGBA pixels, and its
// first audio track decoded whole into a clip. Only local files are read. Not thread-safe: one
// thread at a time uses a file (the decoder's worker does).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"

namespace vexa {

struct MediaInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;   // frames per second; a guess from the stream when the file does not say
    double length = 0;      // seconds of video
    int64_t frameCount = 0;
    bool hasAudio = false;
};

struct VideoFrame {
    int64_t index = 0;   // 0 for the first frame after an open or a rewind
    double time = 0;     // seconds from the start of the clip
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;  // row 0 on top
};

class MediaFile {
public:
    // Bigger pictures are refused: a side this long is already 64 MiB a frame.
    static constexpr int kMaxSide = 4096;

    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // A path or a "file://" address. The file must hold a video stream whose first frame decodes;
    // otherwise nullptr and `error` says why.
    static std::unique_ptr<MediaFile> Open(const std::string& url, std::string* error);
    // The local path of an address, or empty when it is not a local file.
    static std::string LocalPath(const std::string& url);

    const MediaInfo& info() const { return info_; }
    // The next frame; false at the end of the stream.
    bool ReadFrame(VideoFrame& out);
    // Back to the first frame; false when the file cannot seek.
    bool Rewind();
    // The first audio track as a clip at the mixer's rate (mono or stereo); nullptr when there is
    // none or it does not decode (logged as a warning: the video still plays).
    AudioClipPtr DecodeAudio(const std::string& name);

private:
    struct State;
    MediaFile();
    bool Setup(const std::string& path, std::string* error);
    bool OpenStreams(std::string* error);
    bool ReceiveFrame(VideoFrame& out);
    void Convert(VideoFrame& out);

    std::unique_ptr<State> s_;
    std::string path_;
    MediaInfo info_;
    int64_t nextIndex_ = 0;
};

}  // namespace vexa
