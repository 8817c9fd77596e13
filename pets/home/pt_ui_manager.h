/*
 * Public references link the controller to the scene's scripts, screens and animators, and public
 * calls carry out the player's actions on them. Those calls read and set a few state flags, then
 * hand the timed part to private coroutines. Other classes, such as the colour picks, reach the
 * controller through instance.
 */
#pragma once
// The pets game's screen controller: the home screen with the pet to turn, the painter, the bath, the
// collection, saving, and the ways out to the hub, the marker maker and the AR view.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "services/additive_scene_switch.h"

namespace vexa {
class Animator;
class ScrollRect;
class Text;
}  // namespace vexa

namespace pombo {

// Forward declarations keep these headers out of every includer; code that uses the objects behind
// the references needs the full types.
class PT_HomeTutorials;
class PT_MoveMesh1Axis;
class PT_PaintUI;
class PT_Painter;
class PT_PetsManager;
class PT_Shower;
class PT_Sounds;

class PT_UIManager : public vexa::Component, public AdditiveSceneSwitch {
public:
    // Time between the "Out" trigger and the swap of objects; an exit animation that runs longer
    // is cut off when its screen is hidden.
    static constexpr float kScreenOutSeconds = 0.4f;
    static constexpr float kBathOutSeconds = 0.6f;
    static constexpr const char* kMarkerTitle = "PLUMONES TINTOYA";
    static constexpr const char* kAirbrushTitle = "AEROGRAFITI";
    static vexa::Ref<PT_UIManager> instance;

    vexa::Ref<PT_PetsManager> petsManager;
    vexa::Ref<PT_Painter> painterScript;
    vexa::Ref<PT_MoveMesh1Axis> moveMeshScript;
    vexa::Ref<PT_Shower> showerScript;
    vexa::Ref<PT_PaintUI> paintUI;
    vexa::Ref<PT_Sounds> soundScript;
    vexa::Ref<PT_HomeTutorials> tutorials;
    vexa::Ref<vexa::GameObject> homeGO, coleccionGO, painterGO;
    vexa::Ref<vexa::GameObject> mmMesageGO;
    vexa::Ref<vexa::GameObject> stroke;
    vexa::Ref<vexa::GameObject> rotateImg, rotateLockImg;
    // True while a finger turns the pet, false while it is locked or being painted.
    bool canRotate = false;
    vexa::Ref<vexa::Text> graphMarkerTxt;
    vexa::Ref<vexa::ScrollRect> painterScroll;
    // Set when the painter opens, cleared when it closes or the bath begins. SetRotation reads it
    // to decide whether locking the pet hands the finger to the painter.
    bool paintActive = false;
    vexa::Ref<vexa::GameObject> banieraGO, tina;
    vexa::Ref<vexa::Animator> homeAnim, paintAnim, bathAnim, cameraAnim;
    // The camera raised for the bath ("UP") and back, when no camera animator is given.
    vexa::Ref<vexa::Transform> cameraRig;
    // Both views look straight along +z; the bath view is 1 unit higher and 3 units farther back
    // than the home view.
    vexa::Vec3 homeCameraPos{0, 1, -4}, homeLookAt{0, 1, 0}, bathCameraPos{0, 2, -7}, bathLookAt{0, 2, 0};
    vexa::Ref<vexa::GameObject> backShowerIcon;
    // Set by Baniar and cleared by CloseBaniar once the shower agrees to end, before the exit
    // animation has played.
    bool showerActive = false;
    std::string urlPetsShare = scenes::kPetsAR;
    std::string urlRezazaVezaz = scenes::kRezazaVezaz;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RotatePet();
    // Sets the given state instead of flipping it as RotatePet does, and leaves the painter's
    // scroll moving.
    void RotatePet_2(bool rotate);
    void ActivateRotation(bool activate);
    void MarkerPaint();
    void GrafitiPaint();
    void MarkerCLick();
    void ShowMMmesage();
    void CloseMMmesage();
    void ClosePainter();
    void Baniar();
    void CloseBaniar();
    void DeactivateBackIcon();
    void ShowCollection();
    void CloseCollection();
    void Save();
    void Pombo();
    void MM();
    void RAPhoto();

    // Stays true after Pombo; after MM or RAPhoto it returns to false if the other scene did not
    // load.
    bool leaving() const { return leaving_; }

private:
    void OpenPainter(bool marker);
    void SetRotation(bool rotate, bool stopScroll);
    void ScreenChange(vexa::Sequence sequence);
    vexa::Sequence SwapScreens(vexa::Ref<vexa::Animator> out, float seconds, vexa::Ref<vexa::GameObject> hide,
                               vexa::Ref<vexa::GameObject> show, bool marker);
    vexa::Sequence OpenBath();
    vexa::Sequence CloseBath();
    void Leave(const std::string& address);
    vexa::Sequence LeaveSequence(std::string address);
    void CameraUp(bool up);
    // Does nothing for an unset object.
    static void Show(const vexa::Ref<vexa::GameObject>& object, bool on);

    bool leaving_ = false;
};

}  // namespace pombo
