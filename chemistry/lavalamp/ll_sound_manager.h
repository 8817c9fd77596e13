#pragma once
// The lava lamp's sounds, and the fade from the music to the song the tablet count chose.
#include <vector>

#include "chemistry/common/experiment_sound_manager.h"

namespace pombo {

class LL_SoundManager : public CrossfadeSoundManager<LL_SoundManager> {
public:
    vexa::AudioClipPtr click;
    vexa::AudioClipPtr solutionBtn;
    vexa::AudioClipPtr firstTransition;
    vexa::AudioClipPtr pipetaClick;
    vexa::AudioClipPtr tablet;
    vexa::AudioClipPtr itsMagic;
    vexa::AudioClipPtr firstEntryKids;
    vexa::AudioClipPtr secondEntryKids;
    vexa::AudioClipPtr thirdEntryKids;
    std::vector<vexa::AudioClipPtr> resultSong;  // one per tablet count (index = count − 1)

    void Click() { PlayEffect(click); }
    void SolutionClick() { PlayEffect(solutionBtn); }
    void FirstTransition() { PlayEffect(firstTransition); }
    void PipetaClick() { PlayEffect(pipetaClick); }
    void TabletPress() { PlayEffect(tablet); }
    void LavaParticles() { PlayEffect(itsMagic); }
    void FirstEntryKids() { PlayEffect(firstEntryKids); }
    void SecondEntryKids() { PlayEffect(secondEntryKids); }
    void ThirdEntryKids() { PlayEffect(thirdEntryKids); }
    // Puts result song `index` on the closing track and fades it in; an index without a song fades
    // to whatever the closing track holds.
    void StartScrossFade(int index);
};

}  // namespace pombo
