#pragma once
// The main menu: waits for analytics, applies the audio switch, builds the carousel and the game tiles
// from the remote catalogue, checks the version, and launches games.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hub/menu_catalogue.h"
#include "hub/picture_queue.h"
#include "services/additive_scene_switch.h"
#include "services/scene_addresses.h"

namespace vexa {
class RawImage;
class Toggle;
class ToggleGroup;
class ScrollSnap;
class WebRequest;
}  // namespace vexa

namespace pombo {

class MenuPrincipalManager : public vexa::Component, public AdditiveSceneSwitch {
public:
    std::string VersionActualCheckAndroid = POMBO_VERSION;
    std::string VersionActualCheckIOS = POMBO_VERSION;
    vexa::Ref<vexa::GameObject> popUpCheckIVersion;
    std::vector<vexa::TexturePtr> imgToShowSlider;
    std::vector<std::string> urlToShowSlider;
    vexa::Template myBannerImageRef;
    vexa::Ref<vexa::RectTransform> BannerContainer;
    vexa::Ref<vexa::GameObject> bannerDefault;
    vexa::Template myPagerRef;
    vexa::Ref<vexa::Transform> PagerContainer;
    vexa::Ref<vexa::ScrollSnap> myHorixontalScrollSnapRef;
    std::vector<vexa::TexturePtr> imgToShowGames;
    std::vector<std::string> nameOfGameOpen;
    vexa::Template myGamePrefab;
    vexa::Ref<vexa::RectTransform> gamePrefabContainer;
    vexa::Ref<vexa::GameObject> miniLoader;
    vexa::Ref<vexa::Image> loaderBar;
    float loadingTimer = 0;
    vexa::Ref<vexa::GameObject> miniLoaderGame;
    vexa::Ref<vexa::Image> loaderBarGame;
    bool isLoadingGame = false;
    float loadingGameTimer = 0;
    vexa::Ref<vexa::Toggle> myToggleAudioRef;
    vexa::Color myColor;
    const std::string audioStateKey = "audio_state";
    bool isDev = false;
    std::string urlRezazaVezaz = scenes::kRezazaVezaz;
    std::string urlVavurOdizezuro = scenes::kChemistry;
    std::string urlUnias2 = scenes::kNailStudio;
    std::string urlRuvadAdas = scenes::kPets;
    std::string urlRezIziv = scenes::kShooter;

    static constexpr float kStartLoaderSeconds = 7.f;
    static constexpr float kGameLoaderSeconds = 10.f;
    static constexpr const char* kEvent = "MenuPrincipal";
    static constexpr const char* kSoundOnColor = "#A3D42C";
    static constexpr const char* kSoundOffColor = "#FF7700";
    static constexpr float kKnobX = 60.f;
    // A picture that would decode to more than this (2048 x 2048) is refused.
    static constexpr size_t kMaxPictureBytes = size_t{16} << 20;

    void Awake() override;
    void Start() override;
    void Update() override;

    vexa::Sequence OpenLoader();
    vexa::Sequence GetJsonDataRequest(std::string MediaUrl);
    vexa::Sequence DownloadImageSlider(int indexOfImg);
    vexa::Sequence DownloaderImageForGames(int indexOfImg);
    vexa::Sequence ChangeGame(std::string sceneName);

    void OnPublishClick(const std::string& url, const std::string& name);
    void OnPublishClickDefault();
    void OnGameClick(const std::string& sceneName);
    void ClickRateUs();
    void ClickConoceMasProductos();
    void ClickAvisoDePrivacidad();
    void ClickAudio();
    void GoToUpdateApp();

    // The address of a scene key, or "" when the key is not one of the five games.
    std::string AddressOfSceneKey(const std::string& sceneName) const;
    // The catalogue as last read (empty before it arrives or when it failed).
    const InfoDataJSON& catalogue() const { return catalogue_; }

private:
    vexa::Sequence StartMenu();
    // Downloads one picture; null on failure (the error is logged).
    vexa::Sequence DownloadTexture(std::string url, vexa::TexturePtr* into);
    void ShowAudioState(bool muted);
    void BuildSlide(int index);
    void BuildTile(int index);
    // Decodes a downloaded picture within the bound and shrinks it to the size it is shown at.
    vexa::TexturePtr DecodePicture(vexa::WebRequest& request, vexa::Vec2 shownSize);
    static vexa::Vec2 ShownSize(const vexa::RawImage* raw);
    void ShowSlidePicture(size_t index, vexa::WebRequest& request);
    void ShowTilePicture(size_t index, vexa::WebRequest& request);

    InfoDataJSON catalogue_;
    std::unique_ptr<PictureQueue> pictures_;
    std::vector<vexa::Ref<vexa::RawImage>> slidePictures_;
    std::vector<vexa::Ref<vexa::RawImage>> tilePictures_;
    vexa::Ref<vexa::ToggleGroup> pagerGroup_;
    bool launchPending_ = false;
};

}  // namespace pombo
