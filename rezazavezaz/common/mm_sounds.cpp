#include "rezazavezaz/common/mm_sounds.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace pombo {

void MM_Sounds::Awake() {
    // Animation events and buttons reach the effects by name.
    BindMessage("MoveBottleBar", [this] { MoveBottleBar(); });
    BindMessage("Squish", [this] { Squish(); });
    BindMessage("PaintDrop", [this] { PaintDrop(); });
    BindMessage("Explotion", [this] { Explotion(); });
    BindMessage("GetTweezer", [this] { GetTweezer(); });
    BindMessage("MenuButton", [this] { MenuButton(); });
    BindMessage("SimpleClick", [this] { SimpleClick(); });
    BindMessage("CloseClick", [this] { CloseClick(); });
}

void MM_Sounds::Start() { FindSource(); }

vexa::AudioSource* MM_Sounds::FindSource() {
    // A button may ask for a sound in the frame the scene starts, before Start has run.
    if (!source_) source_ = GetComponent<vexa::AudioSource>();
    return source_.get();
}

void MM_Sounds::PlayOnce(const vexa::AudioClipPtr& clip) {
    vexa::AudioSource* s = FindSource();
    if (!s || !clip || !s->isActiveAndEnabled()) return;
    s->PlayOneShot(clip);
}

void MM_Sounds::Update() {
    vexa::AudioSource* s = FindSource();
    if (!s || !absorbing) return;
    if (isAbsorbing) {
        if (s->clip() != absorbing) {
            // Started at once: a one-shot still sounding must not hold the loop back.
            s->SetClip(absorbing);
            s->SetLoop(true);
            s->Play();
        } else if (!s->isPlaying()) {
            s->Play();
        }
    } else if (s->clip() == absorbing && s->isPlaying()) {
        s->SetClip(nullptr);
        s->Stop();
    }
}

void MM_Sounds::DumpState(nlohmann::json& out) const {
    out["isAbsorbing"] = isAbsorbing;
    const vexa::AudioSource* s = source_.get();
    out["absorbingPlaying"] = s && absorbing && s->clip() == absorbing && s->isPlaying();
}

}  // namespace pombo
