#pragma once
// The dryer: a fixed 5.7 s show of animation, wind, light and a wow message, with the menu button held
// back until the panel's OK button shows. It does not look at the nails.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace pombo::nails {

class Uni_Sounds;

class SecadoraController : public vexa::Component {
public:
    static constexpr float kFirstWait = 0.5f, kAnimWait = 1.f, kWindWait = 2.f, kWowWait = 0.2f, kEndWait = 2.f;
    static constexpr float kShowSeconds = kFirstWait + kAnimWait + kWindWait + kWowWait + kEndWait;

    vexa::Ref<vexa::Animator> myAnim;  // enabled and started over from its entry state when played
    vexa::Ref<vexa::GameObject> buttonOk;
    vexa::Ref<vexa::Button> buttonMenu;
    vexa::Ref<vexa::GameObject> fondoLuz;    // with an ElementImageColorChangeAC
    vexa::Ref<vexa::GameObject> CanvasViento;
    vexa::Ref<vexa::GameObject> MensajeWow;  // with an ElementScaleAC
    vexa::Ref<Uni_Sounds> mySounds;

    void Awake() override;
    void IniciarSecado();

private:
    vexa::Sequence Drying();
};

}  // namespace pombo::nails
