/*
 * Encodes generated pictures, and optionally a sine tone, into a container chosen from the path.
 * WriteVideo sets up the muxer and encoders, writes the header, pushes the whole picture and then
 * the whole tone through Writer::Drain, and ends with the trailer. Each encoder counts time in its
 * own units, frames or samples, and Drain converts these to the stream's. The first failure stops
 * the work with a reason, while Writer's destructor releases the FFmpeg contexts on every return
 * path.
 */
#include "engine/video/video_writer.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace vexa {

namespace {

struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVPacket* packet = av_packet_alloc();
    ~Writer() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        // The output is closed before its context is freed, because pb is reached through that
        // context. Formats flagged AVFMT_NOFILE do their own input and output, so their pb is left
        // alone.
        if (format && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
        avformat_free_context(format);
        av_packet_free(&packet);
    }
    // Sends one frame and writes out the packets it yields, which may be none while the encoder is
    // still buffering. A null frame starts the flush, after which this encoder accepts no more
    // frames.
    bool Drain(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
        if (avcodec_send_frame(codec, frame) < 0) return false;
        while (avcodec_receive_packet(codec, packet) == 0) {
            // One tick of the video time base is one frame. The duration has to be filled in
            // before the rescale, which converts it along with the timestamps.
            if (packet->duration == 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
            // For example, pts 3 at 10 fps becomes 300 in a stream time base of 1/1000.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
        return true;
    }
};

}  // namespace

bool WriteVideo(const std::string& path, const VideoWriteSettings& settings, const VideoFrameSource& source, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    Writer w;
    if (avformat_alloc_output_context2(&w.format, nullptr, nullptr, path.c_str()) < 0) return fail("no muxer");
    const AVCodec* vc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!vc) return fail("no mpeg4 encoder");
    w.videoStream = avformat_new_stream(w.format, nullptr);
    w.video = avcodec_alloc_context3(vc);
    w.video->width = settings.width;
    w.video->height = settings.height;
    w.video->time_base = AVRational{1, settings.fps};
    w.video->framerate = AVRational{settings.fps, 1};
    w.video->pix_fmt = AV_PIX_FMT_YUV420P;
    w.video->gop_size = settings.gop;
    w.video->max_b_frames = 0;
    // One bit per pixel per frame: 64 x 48 at 10 fps gives 30720 bits a second. The cast comes
    // first so the product is computed in 64 bits.
    w.video->bit_rate = static_cast<int64_t>(settings.width) * settings.height * settings.fps;
    // Must be set before the encoder opens: it moves the codec headers into extradata, which the
    // copy to codecpar then hands to the muxer.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.video, vc, nullptr) < 0) return fail("video encoder does not open");
    avcodec_parameters_from_context(w.videoStream->codecpar, w.video);
    // Only a hint, since avformat_write_header may choose another time base; Drain therefore reads
    // the stream's value at each packet.
    w.videoStream->time_base = w.video->time_base;
    if (settings.audio) {
        const AVCodec* ac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!ac) return fail("no aac encoder");
        w.audioStream = avformat_new_stream(w.format, nullptr);
        w.audio = avcodec_alloc_context3(ac);
        w.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        w.audio->sample_rate = 44100;
        av_channel_layout_default(&w.audio->ch_layout, 2);
        w.audio->bit_rate = 96000;
        // One tick is one sample, so audio timestamps are plain sample positions.
        w.audio->time_base = AVRational{1, 44100};
        if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(w.audio, ac, nullptr) < 0) return fail("audio encoder does not open");
        avcodec_parameters_from_context(w.audioStream->codecpar, w.audio);
        w.audioStream->time_base = w.audio->time_base;
    }
    // The file is created only once the encoders are open, so a refusal up to here leaves nothing
    // new on disk.
    if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot create the file");
    if (avformat_write_header(w.format, nullptr) < 0) return fail("header not written");

    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = settings.width;
    frame->height = settings.height;
    av_frame_get_buffer(frame, 0);
    SwsContext* sws = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGBA, settings.width, settings.height,
                                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    std::vector<Rgba8> rgba(static_cast<size_t>(settings.width) * settings.height);
    bool ok = true;
    for (int i = 0; i < settings.frames && ok; ++i) {
        source(i, rgba);
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame a fresh one in that case instead of overwriting it.
        av_frame_make_writable(frame);
        const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(rgba.data())};
        int srcStride[1] = {settings.width * 4};
        sws_scale(sws, src, srcStride, 0, settings.height, frame->data, frame->linesize);
        frame->pts = i;
        ok = w.Drain(w.video, w.videoStream, frame);
    }
    ok = ok && w.Drain(w.video, w.videoStream, nullptr);
    sws_freeContext(sws);
    av_frame_free(&frame);
    if (ok && settings.audio) {
        AVFrame* a = av_frame_alloc();
        a->format = AV_SAMPLE_FMT_FLTP;
        a->sample_rate = 44100;
        av_channel_layout_default(&a->ch_layout, 2);
        // The encoder sets its block size when it opens, and each block sent below has that
        // length.
        a->nb_samples = w.audio->frame_size;
        av_frame_get_buffer(a, 0);
        double seconds = settings.audioSeconds > 0 ? settings.audioSeconds : static_cast<double>(settings.frames) / settings.fps;
        int total = static_cast<int>(seconds * 44100);
        // Blocks are sent whole, so the tone can run past the wanted length by less than one
        // block: one second is 44100 samples, which with blocks of 1024 takes 44 of them, or 45056
        // samples.
        for (int at = 0; at < total && ok; at += a->nb_samples) {
            av_frame_make_writable(a);
            for (int c = 0; c < 2; ++c) {
                auto* data = reinterpret_cast<float*>(a->data[c]);
                // The phase comes from the absolute sample position, so the wave continues without
                // a click from block to block. Both channels get the same values, at half of full
                // scale.
                for (int s = 0; s < a->nb_samples; ++s)
                    data[s] = 0.5f * static_cast<float>(std::sin(2 * M_PI * settings.toneHz * (at + s) / 44100.0));
            }
            a->pts = at;
            ok = w.Drain(w.audio, w.audioStream, a);
        }
        ok = ok && w.Drain(w.audio, w.audioStream, nullptr);
        av_frame_free(&a);
    }
    if (!ok) return fail("encoding failed");
    // Comes after both encoders are flushed, because no packet may follow the trailer.
    if (av_write_trailer(w.format) < 0) return fail("trailer not written");
    return true;
}

}  // namespace vexa
