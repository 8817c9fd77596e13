#pragma once
// The marker maker's screen controller: the colour-ready panel, the colour-combinations chart, the
// naming screen with its on-screen keyboard and easter eggs, the marker box (pick, new marker into a
// slot, erase, box name, full box), restart, the ways out (hub, pets game), the first-play tutorial,
// the mute switch and the game's analytics events.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "services/additive_scene_switch.h"
#include "services/scene_addresses.h"

namespace vexa {
class Animator;
class AudioSource;
class Image;
class InputField;
class Text;
}  // namespace vexa

namespace pombo {

class MM_GameStart;
class MM_TimeToFill;
class MM_ColorManager;
class MM_Sounds;
class MM_Transition;

class MM_UI_Manager : public vexa::Component, public AdditiveSceneSwitch {
public:
    static constexpr int kSlotCount = 12;
    static constexpr int kTutorialPictures = 3;

    // ---- settings keys of the game (the slot keys belong to the store) ----
    static constexpr const char* kTutorialKey = "MM_TUTORIAL";
    static constexpr const char* kVolumeKey = "MM_VOLUME";
    static constexpr const char* kBoxNameKey = "MARKER_MAKER_BOX_NAME";
    static constexpr const char* kEasterEggAdsKey = "EASTER_EGG_ADS";

    // ---- the game's own address, reloaded by restarts and by a new marker for a slot ----
    static constexpr const char* kOwnAddress = scenes::kRezazaVezaz;
    static constexpr const char* kReturnLog = "Regresando normal sin mandar metrica boton cerrar Rezaza Vezaz";
    static constexpr int kHubBuildIndex = scenes::kMenuBuildPosition;

    // ---- easter-egg names (compared exactly) ----
    static constexpr const char* kAdsOffCode = "SinAnuncios";
    static constexpr const char* kAdsOnCode = "ConAnuncios";
    static constexpr const char* kCreditsCode = "K7RW2Q";

    // ---- timing ----
    static constexpr float kChartOpenSoundAt = 0.1f;   // seconds into the slide sound, played forwards
    static constexpr float kChartCloseSoundAt = 0.5f;  // the same sound backwards from here
    static constexpr float kSlotPanelDelay = 0.8f;
    static constexpr float kHighlightWait = 1.f;
    static constexpr float kRestartWait = 0.2f;
    static constexpr float kEraseWait = 0.2f;
    static constexpr float kHeadColourDelay = 2.f;
    static constexpr float kHeadColourDuration = 1.f;

    // ---- fields, in the scene's order ----
    vexa::Ref<MM_GameStart> gameStartScript;
    vexa::Ref<MM_TimeToFill> timeToFillScript;
    vexa::Ref<MM_ColorManager> colorManagerScript;
    vexa::Ref<MM_Sounds> soundManagerScript;
    vexa::Ref<vexa::Animator> combinationsAnim;  // bool "CombinationsEnter", triggers "CombinationsFinish", "CombinationsRestart"
    vexa::Ref<vexa::Animator> colorReadyAnim;    // triggers "ColorReady", "ExitColorReady"
    bool combinationsAnimToggle = false;
    vexa::Ref<vexa::AudioSource> combinationsAnimSound;
    vexa::Ref<vexa::Image> markerHead;
    bool fillMarkedHead = false;
    float fillMarkedTime = 0;
    vexa::Ref<vexa::InputField> markerNameInput;
    vexa::Ref<vexa::Text> holderText;
    vexa::Ref<vexa::Text> textToWrap;
    vexa::Ref<vexa::Text> markerFinalName;
    std::vector<vexa::Ref<vexa::GameObject>> cosasParaQuitarDelPlumon;
    vexa::Ref<vexa::GameObject> markerNameText;
    vexa::Ref<vexa::Animator> giveNameToMarkerAnim;  // trigger "NameReady"
    vexa::Ref<vexa::GameObject> newMarkerGO;
    vexa::Ref<vexa::GameObject> usedMarkerGO;
    vexa::Ref<vexa::Text> markerSelectedName;
    vexa::Ref<vexa::GameObject> audioOnGO;
    vexa::Ref<vexa::GameObject> audioOffGO;
    vexa::Ref<vexa::GameObject> audioMusic;
    std::array<vexa::Ref<vexa::Animator>, kSlotCount> markerAnim;  // bool "Selected"
    int selectedMarker = 0;
    vexa::Ref<vexa::GameObject> markersFullGO;
    vexa::Ref<vexa::GameObject> buttonGivenName;
    std::array<vexa::SpritePtr, kTutorialPictures> tutorialImagesArray;
    vexa::Ref<vexa::GameObject> tutorial;
    vexa::Ref<vexa::Image> tutorialImage;
    bool canShowTutorial = false;
    vexa::Ref<vexa::Text> shareText;  // the name in the shared picture
    vexa::Ref<vexa::InputField> markerBoxName;
    vexa::Ref<vexa::Text> markerBoxNewName;
    std::string urlRuvadAdas = scenes::kPets;
    // clearPreviusScene and previousLoadedScene come with AdditiveSceneSwitch.
    // The screens' curtain, whose box and box button the box's close button puts back.
    vexa::Ref<MM_Transition> transitionScript;

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- the mix and the chart ----
    void ColorReady();
    void CombinationsEnterAnim();
    void CombinationsExitAnim();
    void AnotherColor();
    void TimeToFill();

    // ---- tutorial ----
    void ShowTutorial(int index);
    void CloseTutorial();

    // ---- the marker head turns from white to the mix (started after the assembly) ----
    vexa::Sequence TimeToFillColorPoint();

    // ---- naming ----
    void OpenKeyboard();
    void CloseNewMarkerKeyboard();
    void GiveNameToMarkerButton();
    void StoreNewColorAndShowMarkers();

    // ---- the box ----
    void SelectMarker(int index);
    void CloseSlotPanel();
    void NewMarker();
    void ErraseMarker();
    void MarkerBoxName();
    void MarkersFull();
    void CloseMarkersFull();
    // Back from the box: to the play under it, or, once this play's marker is stored, a new play.
    void CloseMarkers();

    // ---- leaving ----
    void Restart();
    void ReturnToMainMenu();
    void OpenPets();

    // ---- sound ----
    void Mute();
    void UnMute();

    void DumpState(nlohmann::json& out) const override;

private:
    vexa::Color MixColor() const;
    void CheckEasterEggs(const std::string& name);
    vexa::Sequence HighlightNewMarker(int slot);
    vexa::Sequence ShowSlotPanel(int index);
    vexa::Sequence EraseThenRestart();
    vexa::Sequence RestartSequence();
    vexa::Sequence ReturnToMainMenuSequence();
    vexa::Animator* SlotAnimator(int index) const;
    bool BoxHasRoom() const;
    // The first way out taken wins: a second tap while a scene change is under way does nothing.
    bool BeginLeaving();

    bool markerStored_ = false;
    bool leaving_ = false;
};

}  // namespace pombo
