#pragma once
// The assembly machine, driven by the events of its animation: its two sounds and the sparks, which
// go out 4 s after they are lit.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace vexa {
class AudioSource;
}

namespace pombo {

class MM_Assembly : public vexa::Component {
public:
    static constexpr float kSparkSeconds = 4.f;

    vexa::AudioClipPtr assemblySound;
    vexa::AudioClipPtr marioPoder;
    vexa::Ref<vexa::GameObject> sparksGO;
    bool canShowSparks = false;

    void Awake() override;
    void Start() override;

    void FinishStartAnimation();
    void AssemblySounds();
    void SparkMachineEnter();
    void ShowSparks();
    void HideSparks();

    vexa::AudioSource* source() const { return source_.get(); }

private:
    vexa::Sequence SparkTimer();
    void StartSparkTimer();
    void PlayOnce(const vexa::AudioClipPtr& clip);
    vexa::Ref<vexa::AudioSource> source_;
};

}  // namespace pombo
