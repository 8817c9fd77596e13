#pragma once
// The volcano's sounds: one clip per effect played once on the effect source, the thermometer's own
// looping source whose volume follows the slider, the punch track that replaces the music after a
// strong eruption, and the cross-fade to the closing track at the ending.
#include "chemistry/common/experiment_sound_manager.h"

namespace pombo {

class Vol_SoundManager : public CrossfadeSoundManager<Vol_SoundManager> {
public:
    vexa::AudioClipPtr click;
    vexa::AudioClipPtr tablet;
    vexa::AudioClipPtr firstEntryAnim;
    vexa::AudioClipPtr numberChange;
    vexa::AudioClipPtr volcanEntry;
    vexa::AudioClipPtr changeVolcan;
    vexa::AudioClipPtr changleBottle;
    vexa::AudioClipPtr volcanPreExplotion;
    vexa::AudioClipPtr volcanScreamExplotion;
    vexa::AudioClipPtr punchTrack;
    vexa::AudioClipPtr volcanAwwExplotion;
    vexa::AudioClipPtr finalLaugh;
    vexa::AudioClipPtr finalBurn;
    // The thermometer's hum, on an object of its own so the eruption can switch it off.
    vexa::Ref<vexa::AudioSource> termometerSource;

    static constexpr float kPunchTrackVolume = 1.f;

    void Click() { PlayEffect(click); }
    void TabletPress() { PlayEffect(tablet); }
    void FirstEntryAnim() { PlayEffect(firstEntryAnim); }
    void NumberChange() { PlayEffect(numberChange); }
    void VolcanEntry() { PlayEffect(volcanEntry); }
    void ChangeVolcan() { PlayEffect(changeVolcan); }
    void ChangleBottle() { PlayEffect(changleBottle); }
    void TermometerValue(float value);
    void FinishTermometerPart();
    void ExplotionScreamSound() { PlayEffect(volcanScreamExplotion); }
    void PowerfullTrack();
    void VolcanAwwExplotion() { PlayEffect(volcanAwwExplotion); }
    void FinalLaugh() { PlayEffect(finalLaugh); }
    void FinalBurn() { PlayEffect(finalBurn); }
    void StartScrossFade() { BeginCrossfade(); }

    void Awake() override;
};

}  // namespace pombo
