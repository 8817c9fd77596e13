/*
 * Opens a local video with FFmpeg, checks that it can be played, and turns its packets into RGBA
 * frames and its sound into one clip. Open runs Setup, which opens the streams, fills the file's
 * facts, decodes one probe frame and rewinds, so the first ReadFrame starts at index 0. Demuxer,
 * decoder and scaler live together in State, which is replaced whole when a file has to be
 * reopened. Sound is decoded through a second, independent demuxer, so it does not move the
 * video's read position.
 */
#include "engine/video/media_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/core/log.h"

namespace vexa {
namespace {

// A stream of broken packets ends the read rather than spinning through the whole file.
constexpr int kMaxBadPackets = 64;
constexpr double kFallbackFrameRate = 30.0;

// av_strerror writes a generic text even for a code it does not know, so its result needs no
// check.
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Opens a local file for reading only: FFmpeg may follow no other protocol from inside it.
AVFormatContext* OpenFormat(const std::string& path, std::string* error) {
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int r = avformat_open_input(&format, path.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed here on success
    // and failure alike. A failed open has already freed the format context, which is why the
    // branch below does not close it.
    av_dict_free(&options);
    if (r < 0) {
        if (error) *error = "not a video file we can read (" + AvError(r) + ")";
        return nullptr;
    }
    r = avformat_find_stream_info(format, nullptr);
    if (r < 0) {
        if (error) *error = "the file's streams cannot be read (" + AvError(r) + ")";
        avformat_close_input(&format);
        return nullptr;
    }
    return format;
}

// Gives a decoder ready for packets, owned by the caller, or nullptr. avcodec_free_context also
// nulls the pointer, so the final return covers the failure case too.
AVCodecContext* OpenDecoder(const AVStream* stream, int threads) {
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) return nullptr;
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    if (!codec) return nullptr;
    codec->thread_count = threads;
    if (avcodec_parameters_to_context(codec, stream->codecpar) < 0 || avcodec_open2(codec, decoder, nullptr) < 0)
        avcodec_free_context(&codec);
    return codec;
}

// Holds what one DecodeAudio call allocates, so its early returns release everything. The free
// functions accept members that were never set.
struct AudioDecode {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~AudioDecode() {
        swr_free(&swr);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

// Appends what the resampler gives for `frame` (nullptr flushes it).
void Resample(AudioDecode& a, const AVFrame* frame, int channels, std::vector<float>& out) {
    int inSamples = frame ? frame->nb_samples : 0;
    // This is an upper bound that includes samples the resampler still holds. The vector grows by
    // that much, then shrinks to what was really written. Sizes count floats: samples times
    // channels, interleaved.
    int room = swr_get_out_samples(a.swr, inSamples);
    if (room <= 0) return;
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(room) * channels);
    auto* dst = reinterpret_cast<uint8_t*>(out.data() + at);
    int got = swr_convert(a.swr, &dst, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                          inSamples);
    out.resize(at + static_cast<size_t>(std::max(got, 0)) * channels);
}

}  // namespace

// The FFmpeg objects of one opening of the file, owned here and freed together. After a failed
// OpenStreams some may still be null, and the destructor copes with that.
struct MediaFile::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startPts = 0;
    bool flushing = false;
    // libswscale's vector code writes whole blocks past a row's end when the width is not a multiple
    // of its block, so it converts into rows padded to 64 bytes, copied out afterwards.
    std::vector<uint8_t> converted;

    ~State() {
        sws_freeContext(sws);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

MediaFile::MediaFile() = default;
MediaFile::~MediaFile() = default;

// Only the prefix is cut off; escapes such as %20 stay as they are. Any other scheme gives an
// empty string, which Open refuses.
std::string MediaFile::LocalPath(const std::string& url) {
    constexpr std::string_view kFileScheme = "file://";
    if (url.rfind(kFileScheme, 0) == 0) return url.substr(kFileScheme.size());
    if (url.find("://") != std::string::npos) return {};
    return url;
}

std::unique_ptr<MediaFile> MediaFile::Open(const std::string& url, std::string* error) {
    // FFmpeg's own lines would go to stderr beside the one line a refusal gets in our log.
    static std::once_flag quiet;
    // The log level is global to the process, so it is set once even when several decoder threads
    // open files at the same time.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    std::string path = LocalPath(url);
    std::string why;
    std::error_code ec;
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<MediaFile> file(new MediaFile());
    if (path.empty())
        why = "only local files are played";
    else if (!std::filesystem::is_regular_file(path, ec))
        why = "no such file";
    else if (file->Setup(path, &why))
        return file;
    if (error) *error = why;
    return nullptr;
}

// Builds a fresh State, which first frees the one before it, and leaves the decoder at the start
// of the file. Setup and Rewind both use it. `error` must not be null, because the failures below
// write to it unchecked.
bool MediaFile::OpenStreams(std::string* error) {
    s_ = std::make_unique<State>();
    s_->format = OpenFormat(path_, error);
    if (!s_->format) return false;
    s_->stream = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s_->stream < 0) {
        *error = "the file holds no video";
        return false;
    }
    AVStream* st = s_->format->streams[s_->stream];
    if (st->codecpar->width <= 0 || st->codecpar->height <= 0 || st->codecpar->width > kMaxSide ||
        st->codecpar->height > kMaxSide) {
        *error = "unusable picture size " + std::to_string(st->codecpar->width) + "x" +
                 std::to_string(st->codecpar->height);
        return false;
    }
    s_->codec = OpenDecoder(st, 2);
    if (!s_->codec) {
        *error = std::string("unsupported video codec ") + avcodec_get_name(st->codecpar->codec_id);
        return false;
    }
    s_->packet = av_packet_alloc();
    s_->frame = av_frame_alloc();
    s_->timeBase = av_q2d(st->time_base);
    // Some streams do not start at timestamp zero. Keeping the first timestamp lets Convert report
    // times from the start of the clip and gives Rewind its seek target.
    s_->startPts = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    return true;
}

bool MediaFile::Setup(const std::string& path, std::string* error) {
    path_ = path;
    if (!OpenStreams(error)) return false;
    AVStream* st = s_->format->streams[s_->stream];
    info_ = {};
    info_.width = st->codecpar->width;
    info_.height = st->codecpar->height;
    double rate = av_q2d(av_guess_frame_rate(s_->format, st, nullptr));
    // A rate that is zero, not a number or above 240 falls back, so later divisions by the frame
    // rate stay sound.
    info_.frameRate = rate > 0 && rate <= 240 ? rate : kFallbackFrameRate;
    // The stream's own duration is counted in its time base, the container's in AV_TIME_BASE
    // units. With neither known, the length stays 0.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        info_.length = st->duration * s_->timeBase;
    else if (s_->format->duration > 0)
        info_.length = static_cast<double>(s_->format->duration) / AV_TIME_BASE;
    // Without a stored count it is estimated and rounded: 10.01 seconds at 29.97 frames per second
    // is 299.9997, so 300.
    info_.frameCount = st->nb_frames > 0 ? st->nb_frames : std::llround(info_.length * info_.frameRate);
    info_.hasAudio = av_find_best_stream(s_->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;

    // A file whose first frame does not decode is refused now rather than failing in the middle of play.
    VideoFrame probe;
    if (!ReadFrame(probe)) {
        *error = "no video frame decodes";
        return false;
    }
    // The probe used up the first frame and index 0; this gives both back.
    if (!Rewind()) {
        *error = "the file cannot go back to its start";
        return false;
    }
    return true;
}

// A Rewind whose reopening failed leaves a State without a decoder, so both are checked here.
bool MediaFile::ReadFrame(VideoFrame& out) {
    if (!s_ || !s_->codec) return false;
    return ReceiveFrame(out);
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more input, since
// one packet may give no frame or several. Returns false at the end of the stream, on a decoder
// error or after too many bad packets.
bool MediaFile::ReceiveFrame(VideoFrame& out) {
    State& s = *s_;
    int badPackets = 0;
    while (true) {
        int r = avcodec_receive_frame(s.codec, s.frame);
        if (r == 0) {
            Convert(out);
            av_frame_unref(s.frame);
            return true;
        }
        // EAGAIN means the decoder needs another packet. Once flushing there are no more to give,
        // so any failure is final.
        if (r != AVERROR(EAGAIN) || s.flushing) return false;
        r = av_read_frame(s.format, s.packet);
        if (r < 0) {
            // The file has no more packets, but the decoder may still hold delayed frames. An
            // empty packet makes it hand them out, and the loop goes on until it is drained.
            avcodec_send_packet(s.codec, nullptr);
            s.flushing = true;
            continue;
        }
        if (s.packet->stream_index == s.stream) {
            // Only a run of rejected video packets counts: one accepted packet resets it, and
            // packets of other streams leave it alone. The 65th in a row ends the read.
            badPackets = avcodec_send_packet(s.codec, s.packet) < 0 ? badPackets + 1 : 0;
        }
        av_packet_unref(s.packet);
        if (badPackets > kMaxBadPackets) return false;
    }
}

// Writes the decoded frame at the size in info_, whatever size the frame itself has, so a stream
// that changes resolution midway still gives pictures of one size.
void MediaFile::Convert(VideoFrame& out) {
    State& s = *s_;
    const AVFrame* f = s.frame;
    out.width = info_.width;
    out.height = info_.height;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // The scaler is reused while sizes and pixel format stay the same and rebuilt when they
    // change.
    s.sws = sws_getCachedContext(s.sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), out.width,
                                 out.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s.sws) {
        const int rowBytes = out.width * 4;
        // Rounds up to a multiple of 64: a width of 100 is 400 bytes, so the stride is 448. The
        // spare row and 64 bytes below take writes past the last row.
        const int stride = (rowBytes + 63) & ~63;
        s.converted.resize(static_cast<size_t>(stride) * (out.height + 1) + 64);
        uint8_t* dst[4] = {s.converted.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {stride, 0, 0, 0};
        sws_scale(s.sws, f->data, f->linesize, 0, f->height, dst, dstStride);
        auto* pixels = reinterpret_cast<uint8_t*>(out.pixels.data());
        for (int y = 0; y < out.height; ++y)
            std::memcpy(pixels + static_cast<size_t>(y) * rowBytes, s.converted.data() + static_cast<size_t>(y) * stride, rowBytes);
    } else {
        // With no scaler for this format the frame is opaque black, but it still gets its index
        // and time, so playback keeps its pace.
        std::fill(out.pixels.begin(), out.pixels.end(), Rgba8{0, 0, 0, 255});
    }
    out.index = nextIndex_++;
    // With a time base of 1/90000 and a start of 9000, timestamp 12000 becomes 0.033 seconds.
    // Times before the start become 0. Without a timestamp, the index over the frame rate is used:
    // frame 15 at 30 is 0.5.
    int64_t pts = f->best_effort_timestamp;
    out.time = pts == AV_NOPTS_VALUE ? out.index / info_.frameRate
                                     : std::max(0.0, static_cast<double>(pts - s.startPts) * s.timeBase);
}

bool MediaFile::Rewind() {
    nextIndex_ = 0;
    if (s_ && av_seek_frame(s_->format, s_->stream, s_->startPts, AVSEEK_FLAG_BACKWARD) >= 0) {
        // After a seek the decoder still holds frames from the old position, and one that was
        // drained accepts no packets until it is flushed.
        avcodec_flush_buffers(s_->codec);
        s_->flushing = false;
        return true;
    }
    // Streams that cannot seek are opened again.
    std::string ignored;
    return OpenStreams(&ignored);
}

// Decodes the whole track at once into interleaved floats at AudioClip::kSampleRate. It stops at
// the end of the file or at the clip length limit, whichever comes first.
AudioClipPtr MediaFile::DecodeAudio(const std::string& name) {
    if (!info_.hasAudio) return nullptr;
    AudioDecode a;
    std::string error;
    a.format = OpenFormat(path_, &error);
    int stream = a.format ? av_find_best_stream(a.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) : -1;
    if (stream >= 0) a.codec = OpenDecoder(a.format->streams[stream], 1);
    if (!a.codec) {
        Log::Warning("Video " + name + ": its sound cannot be decoded; playing without sound");
        return nullptr;
    }
    AVChannelLayout in;
    // Some files give only a channel count. The resampler needs a real layout, so the usual one
    // for that count is used.
    if (a.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, a.codec->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&in, &a.codec->ch_layout);
    int channels = std::clamp(in.nb_channels, 1, AudioClip::kMaxChannels);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    int r = swr_alloc_set_opts2(&a.swr, &outLayout, AV_SAMPLE_FMT_FLT, AudioClip::kSampleRate, &in,
                                a.codec->sample_fmt, a.codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    if (r < 0 || swr_init(a.swr) < 0) {
        Log::Warning("Video " + name + ": its sound cannot be converted; playing without sound");
        return nullptr;
    }
    std::vector<float> samples;
    // Counts floats, not moments in time, so the limit scales with the number of channels.
    const size_t maxValues = static_cast<size_t>(AudioClip::kMaxLengthSeconds * AudioClip::kSampleRate) * channels;
    bool more = true;
    while (more && samples.size() < maxValues) {
        more = av_read_frame(a.format, a.packet) >= 0;
        if (more && a.packet->stream_index != stream) {
            av_packet_unref(a.packet);
            continue;
        }
        // At the end of the file a null packet drains the decoder, so the last pass still collects
        // its delayed frames. A packet that fails to decode simply adds no samples.
        avcodec_send_packet(a.codec, more ? a.packet : nullptr);
        av_packet_unref(a.packet);
        while (avcodec_receive_frame(a.codec, a.frame) == 0) {
            Resample(a, a.frame, channels, samples);
            av_frame_unref(a.frame);
        }
    }
    // Changing the sample rate keeps a short tail inside the resampler; without this call the end
    // of the sound would be lost.
    Resample(a, nullptr, channels, samples);
    // The loop checks the limit only between packets, so the last one may have gone past it.
    if (samples.size() > maxValues) samples.resize(maxValues - maxValues % channels);
    // A float codec can produce NaN or infinity from damaged data; such values become silence.
    for (float& v : samples)
        if (!std::isfinite(v)) v = 0.f;
    if (samples.empty()) return nullptr;
    return AudioClip::Create(name, std::move(samples), channels, AudioClip::kSampleRate);
}

}  // namespace vexa
