#pragma once
// A component that plays a video file: the picture into a texture (its own, a target texture, or a
// material property of a mesh renderer) and the sound through an audio source, on the frame's real
// time so the picture and the sound keep together. Decoding runs on a thread of its own; a frame whose
// picture is not decoded yet keeps the previous one rather than waiting. A file that does not open
// or decode is refused with one error line and the player can be given another.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_event.h"

namespace vexa {

class AudioSource;
class MeshRenderer;
class VideoDecoder;
struct VideoFrame;

enum class VideoRenderMode {
    APIOnly,           // texture() only
    RenderTexture,     // into targetTexture (resized to the video)
    MaterialOverride,  // texture() set as targetMaterialProperty of the target renderer's material
};

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // ---- what to play ----
    const std::string& url() const { return url_; }
    // A path or "file://" address; a new one stops and unprepares the player, empty clears it.
    void SetUrl(std::string url);
    bool isLooping() const { return looping_; }
    void SetLooping(bool on);
    // Plays as soon as the component is enabled with a url.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // ---- where the picture goes ----
    VideoRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(VideoRenderMode mode);
    const TexturePtr& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(TexturePtr texture);
    void SetTargetMaterialRenderer(MeshRenderer* renderer);
    const std::string& targetMaterialProperty() const { return targetMaterialProperty_; }
    void SetTargetMaterialProperty(std::string name);
    // The picture being shown, stable from preparation on and updated in place (a raw image can hold it).
    const TexturePtr& texture() const;

    // ---- sound ----
    // The file's first audio track is track 0. Without a target source the player adds one to its
    // object when it first plays sound.
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* GetTargetAudioSource(int track) const;
    void EnableAudioTrack(int track, bool on);
    bool IsAudioTrackEnabled(int track) const;
    int audioTrackCount() const;

    // ---- control ----
    // Opens and checks the file in the background; prepareCompleted or errorReceived follows.
    void Prepare();
    // Prepares first when needed and starts once prepared; after a pause it goes on.
    void Play();
    void Pause();
    // Back to the start, not playing; stays prepared.
    void Stop();
    bool isPrepared() const { return phase_ == Phase::Prepared; }
    bool isPreparing() const { return phase_ == Phase::Preparing; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // The last refusal's reason; empty after a successful prepare.
    const std::string& error() const { return error_; }

    // ---- position and the clip ----
    double time() const { return clock_; }
    int64_t frame() const { return frame_; }  // -1 before the first picture
    int64_t frameCount() const;
    double frameRate() const;
    double length() const;
    int width() const;
    int height() const;

    // ---- events ----
    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> started;
    // The end of the clip, looping or not.
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&, const std::string&> errorReceived;

    // Blocks until the decoder has nothing left to do right now (prepared or refused, queue full or
    // the file's end reached). Tests and the headless driver use it to step deterministically.
    void WaitForDecoder();
    // Background work the next frames depend on (the driver's settle waits for it).
    bool decoderBusy() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class VideoSystem;
    enum class Phase { Idle, Preparing, Prepared, Failed };

    // VideoSystem, once a frame: takes a finished preparation and moves the clock by `dt` seconds.
    void Tick(double dt);
    void FinishPreparing();
    void BeginPlayback();
    void Present();
    void ReachEnd();
    void Show(const VideoFrame& frame);
    void ApplyMaterialTarget();
    // The target source, or one added to this object.
    AudioSource* SoundSource();
    // The sound's source while it holds this video's clip.
    AudioSource* OwnSound() const;
    void StartSound();
    void Track();

    std::string url_;
    bool looping_ = false;
    bool playOnAwake_ = true;
    VideoRenderMode renderMode_ = VideoRenderMode::APIOnly;
    TexturePtr targetTexture_;
    TexturePtr ownTexture_;
    Ref<MeshRenderer> targetRenderer_;
    std::string targetMaterialProperty_ = "_MainTex";
    Ref<AudioSource> targetAudio_;
    bool audioEnabled_ = true;

    std::unique_ptr<VideoDecoder> decoder_;
    Phase phase_ = Phase::Idle;
    std::string error_;
    AudioClipPtr sound_;
    int frameWidth_ = 0, frameHeight_ = 0;
    double frameRate_ = 0, length_ = 0;
    int64_t frameCount_ = 0;
    bool playRequested_ = false;  // Play came before the preparation finished
    bool playing_ = false;        // started and not ended or stopped (true while paused)
    bool paused_ = false;
    bool startPending_ = false;   // the first tick after a start shows the picture at the start time
    double clock_ = 0;
    int64_t frame_ = -1;
    double lastFrameTime_ = 0;
    std::unique_ptr<VideoFrame> firstFrame_;  // shown again at a loop point while the decoder restarts
    bool tracked_ = false;
};

}  // namespace vexa
