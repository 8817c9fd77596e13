#pragma once
// A plain music switch that keeps no state between runs.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pombo::nails {

class AudioManager : public vexa::Component {
public:
    vexa::Ref<vexa::GameObject> BackgroundMusic;
    bool musicEnabled = true;

    void Awake() override;
    void onChangeMusic();
};

}  // namespace pombo::nails
