/*
 * Plays a video by moving a clock each tick and showing the newest decoded frame that is due.
 * Prepare hands the url to a VideoDecoder, later ticks notice when it is ready, and BeginPlayback
 * starts clock and sound together. Play may come before preparing is done; playRequested_
 * remembers it. Frames go into the player's own texture or a target texture, and the sound goes to
 * an AudioSource that other code may share, so that source is touched only while it holds this
 * video's clip.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_system.h"

namespace vexa {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
    if (decoder_) decoder_->Close();
    phase_ = Phase::Idle;
    playRequested_ = false;
    // The source may play other sounds too: only the video's own clip is taken off it.
    if (AudioSource* source = OwnSound()) source->SetClip(nullptr);
    // This comes last because OwnSound recognises the clip by comparing it with sound_; cleared
    // earlier, the clip would stay on the source.
    sound_.reset();
}

void VideoPlayer::SetLooping(bool on) {
    looping_ = on;
    if (AudioSource* source = OwnSound()) source->SetLoop(on);
}

void VideoPlayer::SetRenderMode(VideoRenderMode mode) {
    renderMode_ = mode;
    ApplyMaterialTarget();
}

void VideoPlayer::SetTargetTexture(TexturePtr texture) { targetTexture_ = std::move(texture); }

void VideoPlayer::SetTargetMaterialRenderer(MeshRenderer* renderer) {
    targetRenderer_.Reset(renderer);
    ApplyMaterialTarget();
}

void VideoPlayer::SetTargetMaterialProperty(std::string name) {
    targetMaterialProperty_ = std::move(name);
    ApplyMaterialTarget();
}

// RenderTexture mode without a target falls back to the player's own texture, which is null until
// the first prepare completes.
const TexturePtr& VideoPlayer::texture() const {
    if (renderMode_ == VideoRenderMode::RenderTexture && targetTexture_) return targetTexture_;
    return ownTexture_;
}

// Only track 0 exists here; calls for other tracks do nothing.
void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track == 0) targetAudio_.Reset(source);
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const { return track == 0 ? targetAudio_.get() : nullptr; }

void VideoPlayer::EnableAudioTrack(int track, bool on) {
    if (track == 0) audioEnabled_ = on;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const { return track == 0 && audioEnabled_; }

int VideoPlayer::audioTrackCount() const { return sound_ ? 1 : 0; }

// Starts opening the file and returns at once; Tick finishes the job. It registers with the video
// system first, since without ticks the player would stay in Preparing.
void VideoPlayer::Prepare() {
    if (phase_ == Phase::Preparing || phase_ == Phase::Prepared) return;
    Track();
    if (url_.empty()) {
        error_ = "no file to play";
        Log::Error("VideoPlayer " + name() + ": " + error_);
        phase_ = Phase::Failed;
        errorReceived.Invoke(*this, error_);
        return;
    }
    if (!decoder_) decoder_ = std::make_unique<VideoDecoder>();
    phase_ = Phase::Preparing;
    error_.clear();
    decoder_->Open(url_, true);
}

// Resumes when paused, does nothing when already playing, and starts at once when prepared.
// Otherwise the wish is kept and preparing begins, so playback starts in a later tick.
void VideoPlayer::Play() {
    if (paused_) {
        paused_ = false;
        if (AudioSource* source = OwnSound(); source && source->isPaused()) source->UnPause();
        return;
    }
    if (playing_) return;
    if (phase_ == Phase::Prepared) {
        BeginPlayback();
        return;
    }
    playRequested_ = true;
    if (phase_ == Phase::Failed) phase_ = Phase::Idle;  // try again: the file may have been fixed
    Prepare();
}

void VideoPlayer::Pause() {
    // Pausing before playback has begun withdraws a waiting Play instead.
    if (!playing_) {
        playRequested_ = false;
        return;
    }
    paused_ = true;
    if (AudioSource* source = OwnSound()) source->Pause();
}

void VideoPlayer::Stop() {
    playRequested_ = false;
    // A player that is prepared but has shown nothing keeps its decoded frames; rewinding would
    // throw them away for no gain.
    bool wasMoving = playing_ || frame_ >= 0;
    playing_ = paused_ = startPending_ = false;
    clock_ = 0;
    frame_ = -1;
    if (AudioSource* source = OwnSound()) source->Stop();
    if (wasMoving && decoder_) decoder_->Rewind();
}

// These values come from the last completed prepare. Stop and SetUrl do not clear them.
int64_t VideoPlayer::frameCount() const { return frameCount_; }
double VideoPlayer::frameRate() const { return frameRate_; }
double VideoPlayer::length() const { return length_; }
int VideoPlayer::width() const { return frameWidth_; }
int VideoPlayer::height() const { return frameHeight_; }

void VideoPlayer::WaitForDecoder() {
    if (decoder_) decoder_->WaitIdle();
}

bool VideoPlayer::decoderBusy() const {
    if (!decoder_) return false;
    // Still busy even if the decoder is done, because a tick has yet to pick up the result.
    if (phase_ == Phase::Preparing) return true;
    return playing_ && decoder_->working();
}

void VideoPlayer::OnEnable() {
    Track();
    if (playOnAwake_ && !url_.empty()) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() {
    Stop();
    // This joins the worker thread, so it can wait for the decode in progress.
    decoder_.reset();
}

void VideoPlayer::Track() {
    if (Engine* engine = Engine::currentOrNull()) VideoSystem::Install(*engine).Track(*this);
}

void VideoPlayer::Tick(double dt) {
    if (phase_ == Phase::Preparing) FinishPreparing();
    if (!playing_ || paused_) return;
    // The first tick after a start shows time 0. Adding dt here would count time from before
    // playback began and could skip the first frame.
    if (startPending_)
        startPending_ = false;
    else
        clock_ += dt;
    Present();
}

// Polls the decoder without waiting. A failure is reported once, because the phase leaves
// Preparing before the listeners run.
void VideoPlayer::FinishPreparing() {
    switch (decoder_->state()) {
        case VideoDecoder::State::Ready: break;
        case VideoDecoder::State::Failed:
            phase_ = Phase::Failed;
            playRequested_ = false;
            error_ = decoder_->error();
            Log::Error("VideoPlayer " + name() + ": cannot play " + url_ + ": " + error_);
            errorReceived.Invoke(*this, error_);
            return;
        default: return;
    }
    MediaInfo info = decoder_->info();
    phase_ = Phase::Prepared;
    frameWidth_ = info.width;
    frameHeight_ = info.height;
    frameRate_ = info.frameRate;
    length_ = info.length;
    frameCount_ = info.frameCount;
    sound_ = decoder_->audio();
    // The kept picture belongs to the previous opening and must not appear when this one loops.
    firstFrame_.reset();
    if (!ownTexture_) ownTexture_ = std::make_shared<Texture>();
    ownTexture_->Create(info.width, info.height, Rgba8{0, 0, 0, 255});
    ownTexture_->SetName("video " + name());
    ApplyMaterialTarget();
    prepareCompleted.Invoke(*this);
    // A listener may have called Play or changed the url just now. Play clears the request and
    // SetUrl leaves the Prepared phase, so both are checked again to avoid starting twice or
    // starting the wrong file.
    if (playRequested_ && phase_ == Phase::Prepared) BeginPlayback();
}

void VideoPlayer::BeginPlayback() {
    playRequested_ = false;
    playing_ = true;
    paused_ = false;
    startPending_ = true;
    StartSound();
    started.Invoke(*this);
}

void VideoPlayer::Present() {
    if (std::optional<VideoFrame> picture = decoder_->TakeFrameAt(clock_)) Show(*picture);
    // The end is where the last picture's time runs out; a cut-off file ends at its last good picture.
    if (!decoder_->finished()) return;
    // With the last frame at 9.967 seconds and 30 frames per second, the end is 10.0, so that
    // frame gets its full time on screen. If no frame was ever shown, the end is at once.
    double end = frame_ >= 0 ? lastFrameTime_ + 1.0 / frameRate_ : 0;
    if (clock_ + 1e-4 >= end) ReachEnd();
}

void VideoPlayer::ReachEnd() {
    // The time past the end carries into the next pass so loops do not drift: a clock of 10.01
    // with an end of 10.0 restarts at 0.01.
    double over = std::max(0.0, clock_ - (lastFrameTime_ + 1.0 / frameRate_));
    if (looping_) {
        clock_ = over;
        decoder_->Rewind();
        // The decoder starts over from nothing; the first picture kept from the last pass is due now.
        if (firstFrame_ && clock_ + 1e-4 < 1.0 / frameRate_) Show(*firstFrame_);
        // The sound may be shorter than the picture, so the new position is kept a millisecond
        // before the clip's end.
        if (AudioSource* source = OwnSound())
            source->SetTime(static_cast<float>(std::min<double>(clock_, sound_->lengthSeconds() - 1e-3)));
    } else {
        playing_ = false;
        if (AudioSource* source = OwnSound()) source->Stop();
    }
    // Listeners run after the state is settled, so they may call Stop or Play from here.
    loopPointReached.Invoke(*this);
}

void VideoPlayer::Show(const VideoFrame& picture) {
    // ReachEnd passes the kept picture itself. Replacing it then would free the frame that
    // `picture` still refers to below.
    if (picture.index == 0 && &picture != firstFrame_.get()) firstFrame_ = std::make_unique<VideoFrame>(picture);
    frame_ = picture.index;
    lastFrameTime_ = picture.time;
    Texture* target = texture().get();
    if (!target) return;
    // A target texture takes on the video's size, so its earlier size and contents are lost.
    if (target->width() != picture.width || target->height() != picture.height)
        target->Create(picture.width, picture.height);
    target->Edit([&](std::span<Rgba8> pixels) {
        std::copy_n(picture.pixels.begin(), std::min(pixels.size(), picture.pixels.size()), pixels.begin());
    });
}

void VideoPlayer::ApplyMaterialTarget() {
    MeshRenderer* renderer = targetRenderer_.get();
    // Called from the setters and again after preparing, so mode, renderer and property may be set
    // in any order, even before the texture exists.
    if (renderMode_ != VideoRenderMode::MaterialOverride || !renderer || !ownTexture_) return;
    renderer->material().SetTexture(targetMaterialProperty_, ownTexture_);
}

// Returns the chosen source or adds one to this object on first need. The new one is remembered in
// targetAudio_, so later starts reuse it.
AudioSource* VideoPlayer::SoundSource() {
    if (AudioSource* target = targetAudio_.get()) return target;
    if (destroyed()) return nullptr;
    AudioSource& own = gameObject().AddComponent<AudioSource>();
    // The player decides when the sound starts, so the source must not start by itself.
    own.SetPlayOnAwake(false);
    targetAudio_.Reset(&own);
    return &own;
}

// Gives the source only while it holds this video's clip, otherwise nullptr. Callers can therefore
// stop, pause or seek it without disturbing another sound, and a non-null result means sound_ is
// set.
AudioSource* VideoPlayer::OwnSound() const {
    AudioSource* source = targetAudio_.get();
    return source && sound_ && source->clip() == sound_ ? source : nullptr;
}

void VideoPlayer::StartSound() {
    if (!sound_ || !audioEnabled_) return;
    AudioSource* source = SoundSource();
    if (!source) return;
    if (source->clip() != sound_) source->SetClip(sound_);
    source->SetLoop(looping_);
    // Starts the sound where the picture's clock stands, so both begin at the same point.
    source->SetTime(static_cast<float>(clock_));
    source->Play();
}

void VideoPlayer::DumpState(nlohmann::json& out) const {
    out["url"] = url_;
    out["isPrepared"] = isPrepared();
    out["isPlaying"] = isPlaying();
    out["isLooping"] = looping_;
    out["time"] = clock_;
    out["frame"] = frame_;
    // The key is left out when there is no error, so its presence alone marks a failure.
    if (!error_.empty()) out["error"] = error_;
}

}  // namespace vexa
