#pragma once
// The pipette's tip: it fills with a pot's colour while it is in the pot, and empties into the lamp,
// adding its colour to the water, while it is anywhere inside the lamp's glass. The fill shows through the pipette's
// material ("_FillValue" 0..1, "_Colorsh").
#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/physics2d/contact_listener2d.h"
#include "engine/render/material.h"

namespace pombo {

class LL_Main;
class LL_Water;

class LL_PipetaCollider : public vexa::Component, public vexa::ContactListener2D {
public:
    vexa::Ref<LL_Main> mainScript;
    vexa::Ref<LL_Water> lampWater;  // takes the colour wherever over the lamp it is released
    vexa::MaterialPtr mat;
    std::array<vexa::Color, 4> colorsh{};
    int actualColor = -1;  // the last pot's colour; −1 before the first pot
    bool startMat = false;    // filling
    bool releaseMat = false;  // emptying
    float actualTime = 0;
    float maxTime = 1.f;
    float actualAmount = 0;
    vexa::Ref<vexa::AudioSource> audioS;
    vexa::AudioClipPtr absorb;
    vexa::AudioClipPtr eject;

    static constexpr const char* kFillValue = "_FillValue";
    static constexpr const char* kColorsh = "_Colorsh";
    static constexpr const char* kLampTag = "Finish";  // the water, which the tablets fall into
    // The whole inside of the glass, which the pipette empties into: the water alone is only its lower part.
    static constexpr const char* kLampInsideTag = "LampInside";

    void Start() override;
    void Update() override;

    void OnTriggerEnter2D(vexa::Collider2D& other) override;
    void OnTriggerExit2D(vexa::Collider2D& other) override;

    float fillValue() const;

private:
    void TakePotColor(vexa::Collider2D& pot);
    void Play(const vexa::AudioClipPtr& clip);
    void StopAudio();
};

}  // namespace pombo
