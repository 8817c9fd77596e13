#pragma once
// The bath: the water and the brush, a cleaning clock that runs while the brush scrubs the pet under
// running water, moving the pet from its painted look to its clean look, and the end of the bath that
// washes the saved skin away. A bath that has begun cannot be left until it is done.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace vexa {
class Animator;
class Image;
class ParticleSystem;
}  // namespace vexa

namespace pombo {

class PT_PetsManager;
class PT_Sounds;
class PT_UIManager;

class PT_Shower : public vexa::Component {
public:
    // The pet's look under the bath: its skin, whitened with soap as "_Shower" goes from 0 to 1.
    static constexpr const char* kBathShader = "PT_PetSkin";
    static constexpr vexa::Color kSoapTint{0.78f, 0.9f, 1.f, 1.f};
    static vexa::Ref<PT_Shower> instance;

    vexa::Ref<PT_PetsManager> petsManager;
    vexa::Ref<PT_UIManager> uIManager;
    vexa::Ref<PT_Sounds> soundScript;
    vexa::MaterialPtr mat;
    float actualTime = 0.f;
    float changeTime = 6.f;
    float minVal = 0.f, maxVal = 1.f;
    vexa::Ref<vexa::GameObject> progressBar;
    vexa::Ref<vexa::Image> showerStatusBar;
    vexa::Ref<vexa::Image> waterImg;
    vexa::SpritePtr waterOnSprite, waterOffSprite;
    vexa::Ref<vexa::ParticleSystem> waterParticle;
    bool activateWater = false;
    vexa::Ref<vexa::Image> brushImg;
    vexa::SpritePtr brushOnSprite, brushOffSprite;
    vexa::Ref<vexa::GameObject> brushGO;
    vexa::Vec3 brushInitialPos{0, 0, 0};
    bool brushActive = false;
    vexa::Ref<vexa::GameObject> warningGO;
    bool raycastEnable = false;
    bool petFinishShower = false;
    vexa::Ref<vexa::Animator> btnActiveAnim;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NewPet(vexa::MaterialPtr material, float minV, float maxV);
    void StartShower();
    void WaterClick();
    void BrushClick();
    void RaycastActivation(bool bul);
    // True when the bath may close (it then tidies up); false while a begun bath must go on.
    bool ExitShower();

    static vexa::SurfaceLook BathLook(const vexa::Material& material);

private:
    void FinishShower();
    void TidyUp();
    void SetWaterButton(bool running);
};

}  // namespace pombo
