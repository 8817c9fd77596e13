/*
 * Plays a file as if it were a camera, choosing between a still picture and a video by the file's
 * first bytes. Open fills either picture_ or decoder_, and Grab follows whichever is set. A still
 * is delivered once; a video is read by its time within the current pass, which loopStart_ ties to
 * camera time.
 */
#include "engine/camera/file_camera_source.h"

#include <algorithm>
#include <fstream>

#include "engine/render/image_codec.h"
#include "engine/video/video_decoder.h"

namespace vexa {
namespace {

// PNG and JPEG by their first bytes; anything else is given to the video decoder.
bool LooksLikePicture(const std::string& path) {
    unsigned char head[8] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file that cannot be opened reads zero bytes and also ends here, so the video decoder gets
    // to report the error.
    if (in.gcount() < 3) return false;
    const bool png = in.gcount() == 8 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
    const bool jpeg = head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    return png || jpeg;
}

}  // namespace

FileCameraSource::FileCameraSource(std::string path) : path_(std::move(path)) {}
// Defined here because the header only forward-declares the types that the unique_ptr members must
// delete.
FileCameraSource::~FileCameraSource() = default;

std::string FileCameraSource::Open(int, int, int) {
    Close();
    if (LooksLikePicture(path_)) {
        std::string error;
        picture_ = LoadImageFile(path_, &error);
        return picture_ ? std::string() : "the picture does not decode (" + error + ")";
    }
    auto decoder = std::make_unique<VideoDecoder>();
    decoder->Open(path_, false);
    decoder->WaitIdle();  // opening only reads the header and the first picture
    // The decoder is still local, so a failure leaves decoder_ null and Grab returns false.
    if (decoder->state() != VideoDecoder::State::Ready) return "the video does not play (" + decoder->error() + ")";
    frameLength_ = 1.0 / decoder->info().frameRate;
    decoder_ = std::move(decoder);
    return {};
}

bool FileCameraSource::Grab(double seconds, Texture& into) {
    if (picture_) {
        if (pictureShown_) return false;
        pictureShown_ = true;
        into.Create(picture_->width(), picture_->height());
        into.Edit([&](std::span<Rgba8> px) { std::copy(picture_->pixels().begin(), picture_->pixels().end(), px.begin()); });
        return true;
    }
    if (!decoder_) return false;
    // The last picture stays up for its full length before the loop. At 25 pictures a second with
    // the last at 1.96 s, the next pass starts at 2.0 s; the 1e-4 absorbs rounding.
    if (decoder_->finished() && seconds - loopStart_ >= lastTime_ + frameLength_ - 1e-4) {
        // Moves on by the length of the pass, not to `seconds`, so a late call does not make the
        // loop drift.
        loopStart_ += lastTime_ + frameLength_;
        decoder_->Rewind();
        // The decoder starts over from nothing; the first picture kept from the last pass is due now.
        if (first_ && seconds - loopStart_ < frameLength_) {
            Show(*first_, into);
            return true;
        }
    }
    std::optional<VideoFrame> frame = decoder_->TakeFrameAt(seconds - loopStart_);
    if (!frame) return false;
    Show(*frame, into);
    // Done after Show because the move empties the frame. If the first picture was skipped in one
    // pass, a later pass can still supply it.
    if (frame->index == 0 && !first_) first_ = std::make_unique<VideoFrame>(std::move(*frame));
    return true;
}

void FileCameraSource::Show(const VideoFrame& frame, Texture& into) {
    lastTime_ = frame.time;
    if (into.width() != frame.width || into.height() != frame.height) into.Create(frame.width, frame.height);
    into.Edit([&](std::span<Rgba8> px) { std::copy(frame.pixels.begin(), frame.pixels.end(), px.begin()); });
}

void FileCameraSource::Close() {
    picture_.reset();
    pictureShown_ = false;
    decoder_.reset();
    first_.reset();
    loopStart_ = lastTime_ = 0;
}

void FileCameraSource::WaitIdle() {
    if (decoder_) decoder_->WaitIdle();
}

}  // namespace vexa
