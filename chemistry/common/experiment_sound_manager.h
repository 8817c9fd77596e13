#pragma once
// The experiments' sound managers: one effect source taken from the manager's own object, one clip
// field and one parameterless operation per effect, and (volcano, lava lamp) the 2-second cross-fade
// from the music to a closing track.
//
// How an experiment gets its manager (its clip fields and one line per effect are all it adds):
//
//   class Sli_SoundManager : public ExperimentSoundManager<Sli_SoundManager> {
//   public:
//       vexa::AudioClipPtr click;
//       void Click() { PlayEffect(click); }
//   };
//
//   class Vol_SoundManager : public CrossfadeSoundManager<Vol_SoundManager> {   // with the cross-fade
//   public:
//       void StartScrossFade() { BeginCrossfade(); }   // crossfadeTrack already holds its closing track
//   };
//
// `instance` is per class and set in Awake; `audioS` is the AudioSource on the manager's object, taken
// in Start. A subclass overriding Awake, Start or Update must call the base's.
#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace pombo {

class ExperimentSoundManagerBase : public vexa::Component {
public:
    vexa::Ref<vexa::AudioSource> audioS;  // the effect source

    void Start() override;

protected:
    // Plays the clip once on audioS; a missing clip or source plays nothing.
    void PlayEffect(const vexa::AudioClipPtr& clip);
};

template <class Self>
class ExperimentSoundManager : public ExperimentSoundManagerBase {
public:
    static inline vexa::Ref<Self> instance;

    void Awake() override { instance = vexa::Ref<Self>(static_cast<Self*>(this)); }
};

// The closing-track fade: over 2 s the music goes from 1 to 0 and the closing track from 0 to
// trackVolumne. A second start goes on from the time already counted.
struct MusicCrossfade {
    static constexpr float kSeconds = 2.f;
    // One frame of the fade; returns whether it is still running.
    static bool Advance(float deltaTime, float& actualTime, float trackVolume, vexa::AudioSource* music,
                        vexa::AudioSource* closing);
};

template <class Self>
class CrossfadeSoundManager : public ExperimentSoundManager<Self> {
public:
    float trackVolumne = 1.f;  // the closing track's final volume
    vexa::Ref<vexa::AudioSource> musicTrack;
    vexa::Ref<vexa::AudioSource> crossfadeTrack;
    bool crossfade = false;
    float actualTime = 0.f;

    void Update() override {
        if (crossfade)
            crossfade = MusicCrossfade::Advance(vexa::Time::deltaTime(), actualTime, trackVolumne, musicTrack.get(),
                                                crossfadeTrack.get());
    }

protected:
    void BeginCrossfade() {
        if (auto* closing = crossfadeTrack.get()) closing->Play();
        crossfade = true;
    }
};

}  // namespace pombo
