/*
 * Effects go through the source found in Start, while the fade keeps no state and works on the
 * caller's clock and sources.
 */
#include "chemistry/common/experiment_sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace pombo {

void ExperimentSoundManagerBase::Start() { audioS = vexa::Ref<vexa::AudioSource>(GetComponent<vexa::AudioSource>()); }

void ExperimentSoundManagerBase::PlayEffect(const vexa::AudioClipPtr& clip) {
    if (auto* source = audioS.get(); source && clip) source->PlayOneShot(clip);
}

bool MusicCrossfade::Advance(float deltaTime, float& actualTime, float trackVolume, vexa::AudioSource* music,
                             vexa::AudioSource* closing) {
    actualTime += deltaTime;
    // Half a second in, k is 0.25: with trackVolume 0.8 the music is at 0.75 and the closing track
    // at 0.2.
    float k = vexa::Mathf::Clamp01(actualTime / kSeconds);
    if (music) music->SetVolume(1.f - k);
    if (closing) closing->SetVolume(k * trackVolume);
    return actualTime < kSeconds;
}

}  // namespace pombo
