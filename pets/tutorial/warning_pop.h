#pragma once
// A notice that grows in at the first visits of a scene, stays 5 s and shrinks away, until the child
// closes it once there; then that scene never shows it again. It waits while a house ad is showing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace vexa {
class Image;
}

namespace pombo {

class ElementScaleAC;

class WarningPop : public vexa::Component {
public:
    static constexpr float kAdWaitSeconds = 10.f;
    static constexpr float kShowDelaySeconds = 1.f;
    static constexpr float kShownSeconds = 5.f;

    vexa::Ref<vexa::Image> backgroundPopUp;
    vexa::Ref<ElementScaleAC> myPopUp;
    bool isPopEnabled = false;
    vexa::Ref<vexa::GameObject> ads;

    void Start() override;
    void onShowPopUp();
    void onHidePopUp();

    // The key that remembers the close for the scene this pop-up is in.
    std::string Key() const;

private:
    vexa::Sequence ShowSequence();
    vexa::Sequence HideSequence();
};

}  // namespace pombo
