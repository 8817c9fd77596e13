#pragma once
// The marker maker's sound player: one-shot effects over whatever plays, and the looping filling
// sound driven by `isAbsorbing`. Lives on the same object as the mix; its audio source is found when
// it starts.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace pombo {

class MM_Sounds : public vexa::Component {
public:
    vexa::AudioClipPtr bar2;        // the bottle rack slides
    vexa::AudioClipPtr squishi;     // a bottle is squeezed
    vexa::AudioClipPtr paintDrop;   // a drop lands
    vexa::AudioClipPtr explotion;   // the fifteenth drop lands
    vexa::AudioClipPtr bar;         // the filling stage starts
    vexa::AudioClipPtr button1;     // menu buttons
    vexa::AudioClipPtr click;       // the name is confirmed; a box slot is picked
    vexa::AudioClipPtr closeClick;  // close buttons
    vexa::AudioClipPtr absorbing;   // the fill tube draws up the paint (looped)
    bool isAbsorbing = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void MoveBottleBar() { PlayOnce(bar2); }
    void Squish() { PlayOnce(squishi); }
    void PaintDrop() { PlayOnce(paintDrop); }
    void Explotion() { PlayOnce(explotion); }
    void GetTweezer() { PlayOnce(bar); }
    void MenuButton() { PlayOnce(button1); }
    void SimpleClick() { PlayOnce(click); }
    void CloseClick() { PlayOnce(closeClick); }

    vexa::AudioSource* source() const { return source_.get(); }
    void DumpState(nlohmann::json& out) const override;

private:
    void PlayOnce(const vexa::AudioClipPtr& clip);
    vexa::AudioSource* FindSource();

    vexa::Ref<vexa::AudioSource> source_;
};

}  // namespace pombo
