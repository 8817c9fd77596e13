#pragma once
// The nail file: a cursor that follows the finger, shows the file and rasps while pressed, and turns.
// Filing leaves no mark on the picture.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace pombo::nails {

class Uni_Sounds;

class LimaController : public vexa::Component {
public:
    bool isTouched = false;
    vexa::Ref<vexa::Image> lima;
    vexa::Ref<vexa::AudioSource> audioData;
    vexa::Ref<vexa::GameObject> LimaButton;  // carries a scale element; hidden while filing
    vexa::Ref<Uni_Sounds> mysounds;

    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Press();
    void Release();
};

}  // namespace pombo::nails
