#pragma once
// The AR view of the pets: the chosen pet stands on a printed picture the tracker sees, or, in free
// mode, in front of the camera to be turned, moved and pinched; a carousel chooses the pet, and the
// shutter freezes a photo of the view into the share panel, which shares it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/render_texture.h"
#include "pets/common/pet_models.h"
#include "services/additive_scene_switch.h"

namespace vexa {
class AudioSource;
class Camera;
}  // namespace vexa

namespace pombo {

class ArTrackingSession;
class PT_IconSelector;
class PT_Icons;
class PT_MoveMeshFull;

class PT_ShareAR : public vexa::Component, public AdditiveSceneSwitch {
public:
    static constexpr float kTargetsDelay = 1.f;
    static constexpr float kPhotoFrameSeconds = 0.05f;
    static constexpr const char* kPhotoFile = "RuvadAdasFoto.png";
    static vexa::Ref<PT_ShareAR> instance;

    vexa::Ref<ArTrackingSession> arSession;
    vexa::Ref<PT_MoveMeshFull> moveMesh;
    vexa::Ref<PT_IconSelector> iconSelector;
    std::vector<vexa::Ref<vexa::GameObject>> packAR;
    std::vector<vexa::Template> pets;
    int petActiveIndex = 0;
    vexa::Ref<vexa::GameObject> actualPet;
    vexa::Ref<vexa::GameObject> petTrackerTransform;
    vexa::Ref<vexa::GameObject> petPlacerNoTracker;
    bool trackerInCamera = false;
    bool playerHasTracker = true;
    std::vector<vexa::Ref<vexa::GameObject>> scanUI;
    vexa::Ref<vexa::GameObject> shareUI;
    std::vector<vexa::Ref<PT_Icons>> petIcons;
    vexa::Ref<vexa::AudioSource> audioS;
    vexa::RenderTexturePtr cameraRenderer;
    vexa::Ref<vexa::Camera> arCamera;
    std::string urlPets = scenes::kPetsGame;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ImageActivated(vexa::GameObject& tr);
    void ImageDeactivated();
    void ChangePet(int index);
    void ForceSelectPet(int index);
    void EnableDisableTracker();
    void Cuchao();
    void CancelCuchao();
    void Share();
    void ReturnPetsScene();

    // The photo written for the share sheet: the temporary cache folder + kPhotoFile.
    static std::string PhotoPath();

private:
    void SelectPet(int index, vexa::GameObject& target);
    void PlayerNoTracker();
    void PlayerHasTracker();
    void DestroyPet();
    void ShowScanUI(bool on);
    vexa::Sequence ActivateTargets();
    vexa::Sequence TakePhoto();
    bool WritePhoto(const std::string& path) const;
    bool leaving_ = false;
};

}  // namespace pombo
