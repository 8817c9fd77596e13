#pragma once
// The credits panel, opened by a naming easter egg. The single instance registers itself when it is
// created so that the screen controller can reach it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace pombo {

class MM_Bio : public vexa::Component {
public:
    vexa::Ref<vexa::GameObject> madebyme;

    static vexa::Ref<MM_Bio> instance;

    void Awake() override;
    // Shows the credits panel.
    void Easter();
    // The panel's close button.
    void CloseCredits();
};

}  // namespace pombo
