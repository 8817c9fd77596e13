/*
 * Pairs each clip with a method that hands it to the base class's PlayEffect, so callers ask for
 * an event and need not know its clip.
 */
#pragma once
// The slime's effects, each played once on the manager's source. No music cross-fade here.
#include "chemistry/common/experiment_sound_manager.h"

namespace pombo {

// The base class takes this class as its template argument, and other code, such as the screens'
// Click helper, reaches the manager through Sli_SoundManager::instance.
class Sli_SoundManager : public ExperimentSoundManager<Sli_SoundManager> {
public:
    vexa::AudioClipPtr click;
    vexa::AudioClipPtr dropStart;
    vexa::AudioClipPtr dropEnd;
    vexa::AudioClipPtr combinerEnter;
    vexa::AudioClipPtr combinerPress;
    vexa::AudioClipPtr combinerExit;
    vexa::AudioClipPtr shake;
    vexa::AudioClipPtr explotion;
    vexa::AudioClipPtr slimeRock;
    vexa::AudioClipPtr slimeCool;
    vexa::AudioClipPtr slimeLiquid;
    vexa::AudioClipPtr surprise;

    // Hides nothing of the base's own Awake: the override calls it first and then binds the names.
    void Awake() override;

    void Click() { PlayEffect(click); }
    void DropStart() { PlayEffect(dropStart); }
    void DropEnd() { PlayEffect(dropEnd); }
    void CombinerEnter() { PlayEffect(combinerEnter); }
    void CombinerPress() { PlayEffect(combinerPress); }
    void CombinerExit() { PlayEffect(combinerExit); }
    void Shake() { PlayEffect(shake); }
    void Explotion() { PlayEffect(explotion); }
    void SlimeRock() { PlayEffect(slimeRock); }
    void SlimeCool() { PlayEffect(slimeCool); }
    void SlimeLiquid() { PlayEffect(slimeLiquid); }
    void Surprise() { PlayEffect(surprise); }
};

}  // namespace pombo
